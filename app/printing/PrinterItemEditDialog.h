#pragma once
// The editor of one printer record. It reads only; Save hands the record to
// the printer list and stays open until the list reports it stored.

#include "PrinterItemEditDialogState.h"

#include "client/ApiCore.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class DialogTitleBar;

class PrinterItemEditDialog : public QDialog
{
    Q_OBJECT
public:
    using SaveCallback = std::function<QCoro::Task<myAPI::WriteResult>(
        QString mode, QList<PrinterModel> printerData, QList<DepartmentModel> departmentList, QList<bool> itemCheck)>;
    using DeleteCallback = std::function<QCoro::Task<myAPI::WriteResult>(QString recordID)>;

    PrinterItemEditDialog(QString mode, QString printPath, QString recordID, SaveCallback onSave,
                          DeleteCallback onDelete, QWidget *parent = nullptr);

    PrinterItemEditDialogState *state() const { return m_state; }
    DialogTitleBar *titleBar() const { return m_title; }

    // The title bar's actions.
    QCoro::Task<void> save();
    QCoro::Task<void> remove();
    // Clears both picker preferences, opens the Bluetooth picker and takes its result.
    void pickBluetooth();

private:
    PrinterItemEditDialogState *m_state = nullptr;
    SaveCallback m_onSave;
    DeleteCallback m_onDelete;
    DialogTitleBar *m_title = nullptr;
    bool m_saving = false;

    QCheckBox *m_active = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_brand = nullptr;
    QComboBox *m_paper = nullptr;
    QComboBox *m_type = nullptr;
    QWidget *m_addressRow = nullptr;
    QLineEdit *m_address = nullptr;
    QWidget *m_space = nullptr;
    QWidget *m_macRow = nullptr;
    QLineEdit *m_mac = nullptr;
    QCheckBox *m_printReceipt = nullptr;
    QCheckBox *m_printOrder = nullptr;
    QCheckBox *m_printAlarm = nullptr;
    QWidget *m_departments = nullptr;
    QVBoxLayout *m_departmentLayout = nullptr;
    QList<QCheckBox *> m_departmentBoxes;
    bool m_filling = false;

    void fillLists();
    void fillForm();
    void fillDepartments();
    void showTypeRows();
};
