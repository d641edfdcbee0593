#pragma once
#include <QWidget>

class MasterListScreen;
class OptionState;

// The option groups (menu code "Option"); a group opens in OptionItemDialog.
class Option : public QWidget
{
    Q_OBJECT
public:
    explicit Option(QWidget *parent = nullptr);

    OptionState *state() const { return m_state; }
    MasterListScreen *screen() const { return m_screen; }

    void doAddProcess();
    void doEditProcess(int index);

private:
    void openGroup(const QString &mode, int index, const QString &recordID, const QString &name);

    OptionState *m_state = nullptr;
    MasterListScreen *m_screen = nullptr;
};
