#pragma once
// The printer list page of one print path; owns saving and deleting.

#include "PrinterSettingState.h"

#include <QWidget>

class QDialog;
class QLabel;
class QListWidget;
class QToolButton;

class PrinterSetting : public QWidget
{
    Q_OBJECT
public:
    explicit PrinterSetting(QString printPath, QWidget *parent = nullptr);

    PrinterSettingState *state() const { return m_state; }
    QListWidget *listView() const { return m_list; }
    QToolButton *settingsButton() const { return m_settings; }

    // Opens the editor ("Add" with an empty id, or "Edit"); the dialog it made.
    QDialog *openEditor(const QString &mode, const QString &recordID);
    void doEditProcess(int index);
    QDialog *openPathsDialog();

    // What the editor hands over; the progress dialog covers the page meanwhile.
    QCoro::Task<myAPI::WriteResult> saveData(QString mode, QList<PrinterModel> printerData,
                                             QList<DepartmentModel> departmentList, QList<bool> itemCheck);
    QCoro::Task<myAPI::WriteResult> deleteData(QString recordID);

private:
    PrinterSettingState *m_state = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QToolButton *m_settings = nullptr;
    void redraw();
};
