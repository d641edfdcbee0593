#pragma once
// The split payment: rows of a payment type and an amount until they add up
// to the amount due. Save hands the rows back once and closes.

#include "client/SaleReplyRecords.h"
#include "records/PaymentTypeModel.h"

#include <QDialog>
#include <QList>

#include <functional>

class CoPaymentDialogState;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QValidator;

class CoPaymentDialog : public QDialog
{
    Q_OBJECT
public:
    CoPaymentDialog(QString selectedDescription, QString amount,
                    std::function<void(const QList<myAPI::CoPayment> &)> onSave, QStringList dropdownItems,
                    QList<PaymentTypeModel> paymentTypes, QWidget *parent = nullptr);

    CoPaymentDialogState *state() const { return m_state; }
    QLineEdit *amountField() const { return m_edtAmount; }
    QComboBox *typeChoice() const { return m_types; }
    QListWidget *rows() const { return m_rows; }
    QLabel *errorBar() const { return m_error; }

    void doAddPayment();
    void saveData();
    // The row editor of one row; returns it opened.
    QDialog *doEditData(int row);

    // Money fields: up to five whole digits and two decimals; with capAt9999
    // a value of 10000 or more becomes 9999.
    static QValidator *amountValidator(bool capAt9999, QObject *parent);

private:
    void refresh();

    CoPaymentDialogState *m_state = nullptr;
    std::function<void(const QList<myAPI::CoPayment> &)> m_onSave;
    QComboBox *m_types = nullptr;
    QLineEdit *m_edtAmount = nullptr;
    QListWidget *m_rows = nullptr;
    QLabel *m_error = nullptr;
};
