#pragma once
#include <QTimer>
#include <QWidget>

// A small turning arc, for the waits of the start screen and the home page.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr, int size = 36, QColor color = QColor());

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QTimer m_timer;
    int m_angle = 0;
    QColor m_color;
};
