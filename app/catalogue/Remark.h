#pragma once
#include "shell/SortableListPage.h"

class RemarkState;

// The fixed remarks of order lines (menu code "Remark").
class Remark : public SortableListPage
{
    Q_OBJECT
public:
    explicit Remark(QWidget *parent = nullptr);

    RemarkState *state() const { return m_state; }

private:
    RemarkState *m_state = nullptr;
};
