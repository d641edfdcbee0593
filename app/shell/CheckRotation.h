#pragma once
#include <QStackedWidget>

// Shows `portrait` while the screen is not wider than high, else `landscape`.
class CheckRotation : public QStackedWidget
{
    Q_OBJECT
public:
    CheckRotation(QWidget *portrait, QWidget *landscape, QWidget *parent = nullptr);
    static bool isPortrait(const QSize &screen) { return screen.width() <= screen.height(); }
    QWidget *portrait() const { return m_portrait; }
    QWidget *landscape() const { return m_landscape; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_portrait;
    QWidget *m_landscape;
};
