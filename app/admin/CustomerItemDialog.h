#pragma once
// One customer's details, read only: the service offers no script that
// changes a customer, so the editor shows what is stored and saves nothing.

#include "records/CustomerModel.h"

#include <QDialog>

class QLineEdit;
class QCheckBox;

class CustomerItemDialog : public QDialog
{
    Q_OBJECT
public:
    CustomerItemDialog(const CustomerModel &customer, const QString &pictureBase, QWidget *parent = nullptr);

    QLineEdit *field(const QString &labelKey) const;
    QCheckBox *statusBox() const { return m_status; }

private:
    QHash<QString, QLineEdit *> m_fields;
    QCheckBox *m_status = nullptr;
};
