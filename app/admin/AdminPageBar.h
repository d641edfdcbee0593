#pragma once
// The title band of the administration pages: a back arrow that closes the
// page, the title, and the page's own icon buttons on the right.

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QHBoxLayout;

class AdminPageBar : public QWidget
{
    Q_OBJECT
public:
    explicit AdminPageBar(const QString &title, QWidget *parent = nullptr);

    // An icon button whose translated tooltip is also its accessible name.
    QToolButton *addAction(const QString &icon, const char *tooltipId, std::function<void()> action);
    QToolButton *backButton() const { return m_back; }

private:
    QHBoxLayout *m_layout = nullptr;
    QToolButton *m_back = nullptr;
};

// A page of the administration screens: the bar above, `body` in the shared
// background frame below; `underBar` (a read-again bar) between them.
QWidget *adminPageFrame(QWidget *page, AdminPageBar *bar, QWidget *body, QWidget *underBar = nullptr);
