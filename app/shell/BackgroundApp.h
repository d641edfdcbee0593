#pragma once
#include <QWidget>

// Frame of the list and report screens: the wine-coloured box around the
// safe area, a grey backdrop and the background picture, `child` on top.
class BackgroundApp : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundApp(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_child;
    QWidget *m_area;
};
