/*
 * Builds the editor for one option group: a title bar that saves and deletes, the name field and,
 * for a stored group, the list of its items. Input goes to OptionItemDialogState, whose signals
 * close the dialog and run the caller's callbacks. An item opens in a second dialog, which makes
 * the state read the items again when it calls back.
 */
#include "OptionItemDialog.h"

#include "DialogPlacement.h"
#include "EditOptionItemDialog.h"
#include "OptionItemDialogState.h"
#include "shell/ReadAgainBinding.h"
#include "shell/Icons.h"
#include "shell/ReorderListView.h"
#include "shell/SaveDeleteDialogTitle.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

OptionItemDialog::OptionItemDialog(const QString &mode, int index, const QString &recordID,
                                   const QString &optionName, CallBack callBack, std::function<void()> onDeleted,
                                   QWidget *parent)
    : QDialog(parent), m_state(new OptionItemDialogState(mode, index, recordID, optionName, this))
{
    setObjectName(QStringLiteral("OptionItemDialog"));
    setModal(true);
    setWindowTitle(qtTrId("app.Option"));
    setMaximumSize(320, 450);
    // A new group shows only the name field, so 180 pixels are enough; "Edit" needs room for the
    // 260-pixel item list.
    resize(320, mode == QLatin1String("Edit") ? 450 : 180);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_title = new SaveDeleteDialogTitle([this] { m_state->saveDialog(); }, [this] { m_state->deleteDialog(); },
                                        mode, this);
    layout->addWidget(m_title);
    // Items not read: said under the title, with Read again.
    layout->addWidget(bindReadAgain(m_state->reads(), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(6);
    auto *caption = new QLabel(qtTrId("app.Option"), this);
    m_name = new QLineEdit(optionName, this);
    m_name->setObjectName(QStringLiteral("optionName"));
    m_name->setAccessibleName(qtTrId("app.Option"));
    caption->setBuddy(m_name);
    body->addWidget(caption);
    body->addWidget(m_name);
    // textEdited fires for the user's typing only, not for setText. The state already has the
    // starting name from its constructor, so the two agree from the beginning.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->name = t; });

    if (mode == QLatin1String("Edit")) {
        // Items belong to a stored group only: a new group is saved first.
        auto *strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("itemStrip"));
        strip->setAttribute(Qt::WA_StyledBackground);
        // The object name in the selector keeps the background off the label and button inside the
        // strip.
        strip->setStyleSheet(QStringLiteral("QWidget#itemStrip { background: #F2E6E8; border-radius: 6px; }"));
        auto *stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(10, 2, 4, 2);
        stripLayout->addWidget(new QLabel(qtTrId("app.SelectItem"), strip), 1);
        m_addItem = new QToolButton(strip);
        m_addItem->setObjectName(QStringLiteral("addItem"));
        m_addItem->setIcon(Icons::icon(QStringLiteral("add"), QColor(0x9B, 0x4F, 0x5C), 24));
        m_addItem->setToolTip(qtTrId("app.Add"));
        m_addItem->setAccessibleName(qtTrId("app.Add"));
        m_addItem->setAutoRaise(true);
        stripLayout->addWidget(m_addItem);
        body->addWidget(strip);

        m_items = new ReorderListView(m_state->itemModel(), this);
        m_items->setObjectName(QStringLiteral("optionItems"));
        m_items->setAccessibleName(qtTrId("app.SelectItem"));
        m_items->setFixedHeight(260);
        body->addWidget(m_items);
        connect(m_addItem, &QToolButton::clicked, this, &OptionItemDialog::doAddOptionItem);
        connect(m_items, &ReorderListView::rowClicked, this, &OptionItemDialog::doEditOptionItem);
    }
    body->addStretch();
    layout->addLayout(body);

    showStateOn(this, m_state);
    // accept() runs first, so the dialog is already closed when the callback renames the row or
    // reads the list again. An empty callback is allowed.
    connect(m_state, &OptionItemDialogState::saved, this,
            [this, callBack](const QString &m, int i, const QString &id, const QString &name) {
                accept();
                if (callBack)
                    callBack(m, i, id, name);
            });
    // Closing by reject() leaves both callbacks uncalled, since nothing was stored or deleted.
    connect(m_state, &OptionItemDialogState::closeRequested, this, &QDialog::reject);
    connect(m_state, &OptionItemDialogState::deleted, this, [this, onDeleted] {
        accept();
        if (onDeleted)
            onDeleted();
    });
    m_name->setFocus();
    placeAtRightEdge(this, parent);
    // Started last, when the signals are connected and the widgets exist. For a new group it reads
    // nothing.
    m_state->doInitial();
}

// Index -1 and an empty item list go with an addition; the record ID tells the item dialog which
// group the item belongs to.
void OptionItemDialog::doAddOptionItem()
{
    qDebug() << "Add process";
    // The item dialog's callback can run late, so it checks that the state still exists before
    // asking for a new read.
    QPointer<OptionItemDialogState> state(m_state);
    openEditor(new EditOptionItemDialog(QStringLiteral("Add"), -1, m_state->recordID(), {}, [state] {
        if (state)
            state->returnEditOptionItem();
    }, this));
}

// The clicked row is also the position in itemList(): getData() fills the list and the model in
// the same order, and the model does not let rows be moved.
void OptionItemDialog::doEditOptionItem(int index)
{
    QPointer<OptionItemDialogState> state(m_state);
    openEditor(new EditOptionItemDialog(QStringLiteral("Edit"), index, m_state->recordID(), m_state->itemList(),
                                        [state] {
                                            if (state)
                                                state->returnEditOptionItem();
                                        },
                                        this));
}
