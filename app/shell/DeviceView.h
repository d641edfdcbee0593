#pragma once
#include <QStackedWidget>

// Shows `wide` when the screen is strictly wider than high, else `narrow`.
class DeviceView : public QStackedWidget
{
    Q_OBJECT
public:
    DeviceView(QWidget *narrow, QWidget *wide, QWidget *parent = nullptr);
    static bool isWide(const QSize &screen) { return screen.width() > screen.height(); }
    QWidget *narrow() const { return m_narrow; }
    QWidget *wide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_narrow;
    QWidget *m_wide;
};
