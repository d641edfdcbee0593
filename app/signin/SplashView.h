#pragma once
#include <QPixmap>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The start page as drawn: logo, name, spinner, version and maker. It needs
// Qt Widgets alone, so the executable shows it before the rest of the app is
// loaded; SplashScreen gives it its logic (SplashScreen::attach).
class SplashView : public QWidget
{
    Q_OBJECT
public:
    explicit SplashView(QWidget *parent = nullptr);

    QWidget *head() const { return m_head; }
    QVBoxLayout *headLayout() const { return m_headLayout; }
    QLabel *logo() const { return m_logo; }
    QLabel *name() const { return m_name; }
    QLabel *versionLabel() const { return m_versionLabel; }
    // The logo as drawn on the page, for the greeting's avatar.
    QPixmap mark() const { return m_mark; }

private:
    QWidget *m_head = nullptr;
    QVBoxLayout *m_headLayout = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_versionLabel = nullptr;
    QPixmap m_mark;
};
