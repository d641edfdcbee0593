/*
 * Declares the option group list page, whose overridden add and edit hooks both lead to the group
 * editor through openGroup.
 */
#pragma once
#include "shell/SortableListPage.h"

class OptionState;

// The option groups (menu code "Option"); a group opens in OptionItemDialog.
class Option : public SortableListPage
{
    Q_OBJECT
public:
    explicit Option(QWidget *parent = nullptr);

    OptionState *state() const { return m_state; }

    void doAddProcess();
    void doEditProcess(int index);

protected:
    void addRow() override { doAddProcess(); }
    void editRow(int row) override { doEditProcess(row); }

private:
    void openGroup(const QString &mode, int index, const QString &recordID, const QString &name);

    // Created with the page and owned by it as a QObject child.
    OptionState *m_state = nullptr;
};
