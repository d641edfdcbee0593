#pragma once
#include <QWidget>

class MasterListScreen;
class RemarkState;

// The fixed remarks of order lines (menu code "Remark").
class Remark : public QWidget
{
    Q_OBJECT
public:
    explicit Remark(QWidget *parent = nullptr);

    RemarkState *state() const { return m_state; }
    MasterListScreen *screen() const { return m_screen; }

    void doAddData();
    void doEditData(int index);

private:
    void openItem(const QString &mode, int index, const QString &recordID, const QString &text);

    RemarkState *m_state = nullptr;
    MasterListScreen *m_screen = nullptr;
};
