/*
 * Declares the editor window for one option item, which keeps a state object for the item's values
 * beside a title bar and two line inputs. The accessors hand out the dialog's own pointers, so a
 * caller reads or drives the same objects the dialog uses.
 */
#pragma once
#include "records/OptionItemModel.h"

#include <QDialog>
#include <functional>

class EditOptionItemDialogState;
class QLineEdit;
class SaveDeleteDialogTitle;

// One charged item of an option group: description and a whole-number charge.
class EditOptionItemDialog : public QDialog
{
    Q_OBJECT
public:
    EditOptionItemDialog(const QString &mode, int index, const QString &recordID, const QList<OptionItemModel> &items,
                         std::function<void()> callBack, QWidget *parent = nullptr);

    EditOptionItemDialogState *state() const { return m_state; }
    QLineEdit *descriptionInput() const { return m_description; }
    QLineEdit *chargeInput() const { return m_charge; }
    SaveDeleteDialogTitle *titleBar() const { return m_title; }

private:
    EditOptionItemDialogState *m_state = nullptr;
    SaveDeleteDialogTitle *m_title = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_charge = nullptr;
};
