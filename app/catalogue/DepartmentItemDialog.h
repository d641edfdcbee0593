#pragma once
#include "records/DepartmentProductTypeModel.h"

#include <QDialog>
#include <QList>
#include <functional>

class DepartmentEditTitle;
class DepartmentItemDialogState;
class QCheckBox;
class QLineEdit;

// A kitchen department's editor: its name and, for a stored department, a
// tick per product type it serves.
class DepartmentItemDialog : public QDialog
{
    Q_OBJECT
public:
    using BackCallback = std::function<void(const QString &mode, int index, const QString &recordID,
                                            const QString &name)>;

    // `onDeleted` runs after the department was taken out (the list reads anew).
    DepartmentItemDialog(const QString &recordID, int index, const QString &mode, const QString &description,
                         const QList<DepartmentProductTypeModel> &links, BackCallback back,
                         std::function<void()> onDeleted, QWidget *parent = nullptr);

    DepartmentItemDialogState *state() const { return m_state; }
    QLineEdit *nameInput() const { return m_name; }
    const QList<QCheckBox *> &ticks() const { return m_ticks; }
    DepartmentEditTitle *titleBar() const { return m_title; }

private:
    void doSave();
    void actionDelete();

    DepartmentItemDialogState *m_state = nullptr;
    DepartmentEditTitle *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    QList<QCheckBox *> m_ticks;
    BackCallback m_back;
    std::function<void()> m_onDeleted;
    bool m_busy = false;
};
