/*
 * Gathers the widgets for editing one payment type around a PaymentTypeItemEditDialogState, which
 * holds the values and decides what is checked and stored. Saving and deleting come in as
 * coroutine callbacks, so the dialog needs no reference to the object that talks to the service.
 * The saver takes a whole record, the deleter just an id, and both answer with a bool once the
 * awaited work is over.
 */
#pragma once
// The payment type editor. It stays open while its save runs and closes only
// once the service stored the record; a refused save keeps what was typed.

#include "PaymentTypeItemEditDialogState.h"

#include "client/SaleReplyRecords.h"
#include "records/BankMasterModel.h"
#include "records/PaymentProviderModel.h"

#include <QDialog>

#include <functional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;
class SaveDeleteDialogTitle;

class PaymentTypeItemEditDialog : public QDialog
{
    Q_OBJECT
public:
    using Saver = std::function<QCoro::Task<bool>(PaymentTypeModel)>;
    using Deleter = std::function<QCoro::Task<bool>(QString)>;

    // The signatures of saver and deleter fit PaymentTypeState::saveData() and deleteData(), where
    // false means that the change was refused or not confirmed.
    PaymentTypeItemEditDialog(const QString &mode, const PaymentTypeModel &record, const QList<myAPI::ReferCodeList> &kinds,
                              const QString &kind, const QList<BankMasterModel> &banks, const QString &bank,
                              const QList<PaymentProviderModel> &providers, Saver saver, Deleter deleter,
                              QWidget *parent = nullptr);

    PaymentTypeItemEditDialogState *state() const { return m_state; }
    QLineEdit *field(const QString &labelKey) const;
    QComboBox *kindBox() const { return m_kind; }
    QComboBox *bankBox() const { return m_bank; }
    QListWidget *providerList() const { return m_providers; }
    QWidget *providerPart() const { return m_apPart; }
    QWidget *bankPart() const { return m_bankPart; }
    QWidget *cashNote() const { return m_cashNote; }
    SaveDeleteDialogTitle *titleBar() const { return m_title; }

    // Both return a task, not a finished result: a caller that needs the bool has to co_await it.
    QCoro::Task<bool> doSave();
    QCoro::Task<bool> doDelete();

private:
    void showKind();
    void scan();
    void showServiceInfo();

    PaymentTypeItemEditDialogState *m_state = nullptr;
    QString m_recordID;
    Saver m_saver;
    Deleter m_deleter;
    bool m_working = false;
    SaveDeleteDialogTitle *m_title = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QComboBox *m_kind = nullptr;
    QComboBox *m_bank = nullptr;
    QListWidget *m_providers = nullptr;
    QWidget *m_cashNote = nullptr, *m_apPart = nullptr, *m_bankPart = nullptr, *m_qrRow = nullptr;
    QWidget *m_accountRow = nullptr;
};
