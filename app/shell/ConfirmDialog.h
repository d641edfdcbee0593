#pragma once
#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <qcorotask.h>

class QLabel;
class QPushButton;

// A Yes/No alert that a click outside does not close.
class ConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    // How a question looks beyond its texts: an icon before the title (a name
    // of Icons) in the accent colour, which also fills the Yes button, and
    // other texts than "app.Yes"/"app.No" for the two buttons.
    struct Look {
        QString icon;
        QColor accent;
        QString yesText;
        QString noText;
    };

    ConfirmDialog(const QString &title, const QString &text, QWidget *parent = nullptr, const Look &look = {});

    // Opens the alert over `parent` and completes with true for Yes; closing
    // it any other way answers No.
    static QCoro::Task<bool> ask(QWidget *parent, QString title, QString text, Look look = {});
    // The buttons "app.Ok" (yes) and "app.Cancel" (no).
    static Look okCancel();
    // The delete question: "msg.Warning", "app.WarningDeleteData".
    static QCoro::Task<bool> askDelete(QWidget *parent);

    // Tests answer the next questions in advance, in order: each ask() then
    // completes with the queued answer without opening a window.
    static void setNextAnswers(QList<bool> answers);
    static int pendingAnswers();

    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

private:
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};
