#pragma once
// Pay with: one payment type for the exact amount. Save hands the chosen
// position back after the dialog has closed; Close hands nothing back.

#include "records/PaymentTypeModel.h"

#include <QDialog>
#include <QList>

#include <functional>

class QListWidget;

class PayWithDialog : public QDialog
{
    Q_OBJECT
public:
    PayWithDialog(QList<PaymentTypeModel> paymentTypes, int initialIndex, std::function<void(int)> onSelect,
                  std::function<void(int)> onChoiceChange, QWidget *parent = nullptr);

    int dataPointer = 0;
    void saveData();
    QListWidget *list() const { return m_list; }

private:
    std::function<void(int)> m_onSelect;
    QListWidget *m_list = nullptr;
};
