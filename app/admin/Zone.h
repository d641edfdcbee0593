#pragma once
// The zone list; "+" adds a zone, a tap opens its name and tables.

#include <QWidget>

#include <qcoro/qcorotask.h>

class ReorderListView;
class ZoneItemDialog;
class ZoneState;

class Zone : public QWidget
{
    Q_OBJECT
public:
    explicit Zone(QWidget *parent = nullptr);

    ZoneState *state() const { return m_state; }
    ReorderListView *view() const { return m_view; }
    ZoneItemDialog *doAddProcess();
    QCoro::Task<ZoneItemDialog *> doEditProcess(int index);

private:
    ZoneState *m_state = nullptr;
    ReorderListView *m_view = nullptr;
};
