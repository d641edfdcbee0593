#pragma once
#include <QDialog>
#include <QList>
#include <qcorotask.h>

class QLabel;
class QPushButton;

// A Yes/No alert that a click outside does not close.
class ConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    ConfirmDialog(const QString &title, const QString &text, QWidget *parent = nullptr);

    // Opens the alert over `parent` and completes with true for Yes.
    static QCoro::Task<bool> ask(QWidget *parent, QString title, QString text);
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
