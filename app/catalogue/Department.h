#pragma once
#include "shell/SortableListPage.h"

class DepartmentState;

// The kitchen departments (menu code "Department"); each opens in
// DepartmentItemDialog with the product types it serves.
class Department : public SortableListPage
{
    Q_OBJECT
public:
    explicit Department(QWidget *parent = nullptr);

    DepartmentState *state() const { return m_state; }

    void doAddProcess();
    void doEditData(int index);

protected:
    void addRow() override { doAddProcess(); }
    // Opens once the department's links are read (editRequested).
    void editRow(int row) override;

private:
    void openEditor(const QString &mode, int index);

    DepartmentState *m_state = nullptr;
};
