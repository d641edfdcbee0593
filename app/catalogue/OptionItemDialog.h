/*
 * Declares the modal editor for one option group, which reports a stored name through one callback
 * and a deletion through the other.
 */
#pragma once
#include <QDialog>
#include <functional>

class OptionItemDialogState;
class QLineEdit;
class ReorderListView;
class SaveDeleteDialogTitle;
class QToolButton;

// An option group's name and its charged items.
class OptionItemDialog : public QDialog
{
    Q_OBJECT
public:
    using CallBack = std::function<void(const QString &mode, int index, const QString &recordID,
                                        const QString &name)>;

    // `onDeleted` runs after the group was taken out (the list reads anew).
    OptionItemDialog(const QString &mode, int index, const QString &recordID, const QString &optionName,
                     CallBack callBack, std::function<void()> onDeleted, QWidget *parent = nullptr);

    OptionItemDialogState *state() const { return m_state; }
    QLineEdit *nameInput() const { return m_name; }
    ReorderListView *items() const { return m_items; }
    SaveDeleteDialogTitle *titleBar() const { return m_title; }
    QToolButton *addItemButton() const { return m_addItem; }

    void doAddOptionItem();
    void doEditOptionItem(int index);

private:
    // Child of the dialog, created before the widgets because they connect to it and show its
    // models.
    OptionItemDialogState *m_state = nullptr;
    SaveDeleteDialogTitle *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    // Created only in "Edit" mode, as is m_addItem. For a new group both stay null, so callers of
    // items() and addItemButton() must allow for that.
    ReorderListView *m_items = nullptr;
    QToolButton *m_addItem = nullptr;
};
