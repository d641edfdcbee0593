/*
 * Builds the common frame of the list screens and passes the user's actions on as signals.
 * Refresh, add and row clicks are only announced here; reading and saving are left to whoever
 * listens. The rows come from the model given to the constructor, and the state is tied to the
 * screen by showStateOn().
 */
#include "MasterListScreen.h"

#include "DialogPlacement.h"
#include "CatalogueState.h"
#include "shell/BackgroundApp.h"
#include "shell/BackgroundMenu.h"
#include "shell/PageTitleBar.h"
#include "shell/Navigator.h"
#include "shell/ReorderListModel.h"
#include "shell/ReorderListView.h"

#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

MasterListScreen::MasterListScreen(const QString &title, ReorderListModel *model, CatalogueState *state,
                                   QWidget *parent, Frame frame)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new PageTitleBar(title, [this] { closeRoute(this); }, this);
    m_title = bar->caption();
    m_title->setAccessibleName(title);
    // The bar makes this button itself, so it is looked up by its text id; the other two are
    // returned by addAction().
    m_back = bar->button(QStringLiteral("app.Back"));
    // Pull-to-refresh, on a desktop.
    m_refresh = bar->addAction(QStringLiteral("refresh"), QT_TRID_NOOP("app.Refresh"), [this] { emit refreshRequested(); });
    m_add = bar->addAction(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), [this] { emit addRequested(); });
    layout->addWidget(bar);

    m_list = new ReorderListView(model, this);
    m_list->setAccessibleName(title);
    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 10, 0, 10);
    bodyLayout->addWidget(m_list);
    // Only the background differs between the frames; both wrap the same body and take all the
    // height the title bar leaves.
    if (frame == Frame::Menu)
        layout->addWidget(new BackgroundMenu(body, this), 1);
    else
        layout->addWidget(new BackgroundApp(body, this), 1);

    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // Joined to the same signal as the refresh button, so listeners need to handle one signal
    // only.
    connect(f5, &QShortcut::activated, this, &MasterListScreen::refreshRequested);
    connect(m_list, &ReorderListView::rowClicked, this, &MasterListScreen::rowClicked);

    showStateOn(this, state);
}

DataItemDialog *MasterListScreen::openItemDialog(const QString &mode, const QString &label, int index,
                                                 const QString &recordID, const QString &text,
                                                 DataItemDialog::SaveCallback onSave,
                                                 DataItemDialog::DeleteCallback onDelete)
{
    // The screen is the dialog's parent, so an open editor is destroyed along with it.
    return openEditor(new DataItemDialog(mode, label, index, recordID, text, std::move(onSave), std::move(onDelete), this));
}
