#pragma once
#include "shell/SortableListPage.h"

class ZoneItemDialog;
class ZoneState;

// The zone list (menu code "Zone"); "+" adds a zone, a tap opens its name and tables.
class Zone : public SortableListPage
{
    Q_OBJECT
public:
    explicit Zone(QWidget *parent = nullptr);

    ZoneState *state() const { return m_state; }
    ZoneItemDialog *doAddProcess();
    QCoro::Task<ZoneItemDialog *> doEditProcess(int index);

protected:
    void addRow() override { doAddProcess(); }
    void editRow(int row) override { doEditProcess(row); }

private:
    ZoneState *m_state = nullptr;
};
