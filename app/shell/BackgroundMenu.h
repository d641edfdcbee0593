#pragma once
#include <QWidget>

// Frame of the order board, the owner's view and several settings screens:
// the background picture inside a safe area, `child` on top.
class BackgroundMenu : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundMenu(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_child;
    QWidget *m_area;
};
