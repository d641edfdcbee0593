#pragma once
// Awaiting a dialog's end. QCoro's own signal awaiter resumes through a
// queued call on the dialog itself, which never arrives when the dialog
// deletes itself on close (WA_DeleteOnClose) or dies with its parent; the
// caller would wait for ever. This relay outlives the dialog.
#include <QObject>

#include <qcorotask.h>

class QDialog;

namespace dialogs {

class ResultRelay : public QObject
{
    Q_OBJECT
public:
    void finish(int result);
signals:
    void done(int result);

private:
    bool m_done = false;
};

// The dialog's result (QDialog::Accepted / Rejected); Rejected when the
// dialog is null or is destroyed without finishing.
QCoro::Task<int> result(QDialog *dialog);

} // namespace dialogs
