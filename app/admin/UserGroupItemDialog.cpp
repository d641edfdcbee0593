/*
 * Edits one group's rights as a checkable list. The constructor makes one row per item and takes
 * the ticks from its state object; each toggle goes back into that state by row number, so rows
 * and ticks must stay in the same order. Saving leaves the writes to the state and, on success,
 * closes the dialog and then tells the opener through the callback.
 */
#include "UserGroupItemDialog.h"

#include "AdminDialog.h"
#include "UserGroupItemDialogState.h"

#include "shell/ProgressDialogs.h"
#include "shell/GeneralDialogTitle.h"
#include "shell/SnackBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

UserGroupItemDialog::UserGroupItemDialog(const QString &description, const QList<UserGroupState::Item> &items,
                                         Back actionBack, int index, const QString &groupCode, QWidget *parent)
    : QDialog(parent), m_state(new UserGroupItemDialogState(groupCode, items, this)), m_back(std::move(actionBack)),
      m_index(index), m_groupCode(groupCode), m_description(description)
{
    setObjectName(QStringLiteral("UserGroupItemDialog"));
    setWindowTitle(qtTrId("menu.user_group"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GeneralDialogTitle(qtTrId("app.Edit"), [this] { saveDialog(); }, [this] { reject(); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    auto *name = new QLineEdit(description);
    name->setReadOnly(true);
    name->setEnabled(false);
    name->setAccessibleName(qtTrId("app.Description"));
    body->addWidget(new QLabel(qtTrId("app.Description")));
    body->addWidget(name);
    m_list = new QListWidget;
    m_list->setAccessibleName(qtTrId("menu.user_group"));
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items[i].value(QStringLiteral("jsDisplayValue")), m_list);
        // Without the selectable and editable flags a row can be ticked but its text cannot be
        // changed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_state->selectedItems[i] ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, items[i].value(QStringLiteral("jsAuthenApp")));
    }
    // Connected after the loop, because changing an item that is already in the list emits
    // itemChanged and would run this for every row being filled.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_state->setSelected(m_list->row(item), item->checkState() == Qt::Checked);
    });
    body->addWidget(m_list, 1);
    outer->addLayout(body, 1);
    placeAdminDialog(this, parent, 350, 700);
}

QCoro::Task<bool> UserGroupItemDialog::saveDialog()
{
    if (m_state->saving())
        co_return false;
    QPointer<UserGroupItemDialog> self(this);
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
    const myAPI::WriteResult r = co_await m_state->doSaveUserGroupItem();
    myAPI::closeProgressDialog(wait);
    // The dialog may have gone while the rights were written. The caller still gets the true
    // result, but no member is used and the callback is not run.
    if (!self)
        co_return r.ok();
    if (!r.ok()) {
        // The ticks stay as set, for another try.
        showSnackBar(this, qtTrId("app.ErrorSaving") + QLatin1Char(' ') + r.userMessage());
        co_return false;
    }
    // What is needed after accept() is copied first, since the dialog may be set to delete itself
    // on closing, as UserGroup does.
    QWidget *screen = parentWidget();
    const Back back = m_back;
    const int index = m_index;
    const QString code = m_groupCode, description = m_description;
    accept();
    if (back)
        back(QStringLiteral("Edit"), index, code, description);
    // Shown on the parent, because the dialog itself has just closed.
    if (screen)
        showSnackBar(screen, qtTrId("app.Save"));
    co_return true;
}
