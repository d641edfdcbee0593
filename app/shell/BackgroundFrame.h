#pragma once
#include <QWidget>

// The safe-area frame shared by the screen frames: `child` fills the page
// less its insets (bottom inset 0), following inset changes; subclasses paint
// the background around and under it.
class BackgroundFrame : public QWidget
{
    Q_OBJECT
public:
    QWidget *child() const { return m_child; }

protected:
    BackgroundFrame(QWidget *child, const QString &name, QWidget *parent);
    // Where the child sits, in this widget's coordinates.
    QRect area() const;

private:
    QWidget *m_child;
    QWidget *m_area;
};
