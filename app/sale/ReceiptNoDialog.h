#pragma once
// The receipt number after a paid sale. Its one button runs the caller's
// close step; the dialog closes only when that step reports success, so a
// cart that could not be emptied is never left behind a closed dialog.

#include <QDialog>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

class QPushButton;

class ReceiptNoDialog : public QDialog
{
    Q_OBJECT
public:
    ReceiptNoDialog(const QStringList &lines, std::function<QCoro::Task<bool>()> onClose,
                    QWidget *parent = nullptr);

    QPushButton *closeButton() const { return m_close; }
    QCoro::Task<> doClose();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::function<QCoro::Task<bool>()> m_onClose;
    QPushButton *m_close = nullptr;
    bool m_closing = false;
};
