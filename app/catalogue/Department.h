#pragma once
#include <QWidget>

class DepartmentState;
class MasterListScreen;

// The kitchen departments (menu code "Department"); each opens in
// DepartmentItemDialog with the product types it serves.
class Department : public QWidget
{
    Q_OBJECT
public:
    explicit Department(QWidget *parent = nullptr);

    DepartmentState *state() const { return m_state; }
    MasterListScreen *screen() const { return m_screen; }

    void doAddProcess();
    void doEditData(int index);

private:
    void openEditor(const QString &mode, int index);

    DepartmentState *m_state = nullptr;
    MasterListScreen *m_screen = nullptr;
};
