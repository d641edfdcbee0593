#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;

// The terms of use. Accepting is offered once the reader has scrolled to the
// end; the accept callback records it. Does not close on a click outside.
class TermsAndConditionsDialog : public QDialog
{
    Q_OBJECT
public:
    TermsAndConditionsDialog(std::function<void()> onAccept, QWidget *parent = nullptr);

    QPushButton *acceptButton() const { return m_accept; }
    QTextBrowser *page() const { return m_page; }
    bool reachedEnd() const { return m_reachedEnd; }
    // The external browser, when the system can open the address.
    void openInBrowser();

private:
    void checkEnd();

    std::function<void()> m_onAccept;
    QTextBrowser *m_page = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_accept = nullptr;
    bool m_reachedEnd = false;
};
