/*
 * Builds the frame of a list page: a title bar over a body that holds the read-again bar and, once
 * showList has run, the cards. Button, shortcut and card events become the page's own signals, and
 * these lead to addRow and editRow, which subclasses may override. The item dialog hands its
 * result to saveFromDialog, which waits for the stored save function and opens the dialog again
 * when nothing was stored. Callbacks that can outlive the page hold it through a QPointer.
 */
#include "SortableListPage.h"

#include "shell/BackgroundApp.h"
#include "shell/BackgroundMenu.h"
#include "shell/DataItemDialog.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/ReorderListModel.h"

#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

SortableListPage::SortableListPage(const QString &title, QWidget *parent, Frame frame)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new PageTitleBar(title, [this] { closeRoute(this); }, this);
    m_title = bar->caption();
    m_title->setAccessibleName(title);
    m_back = bar->button(QStringLiteral("app.Back"));
    // Pull-to-refresh, on a desktop.
    m_refresh = bar->addAction(QStringLiteral("refresh"), QT_TRID_NOOP("app.Refresh"), [this] { emit refreshRequested(); });
    m_add = bar->addAction(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), [this] { emit addRequested(); });
    layout->addWidget(bar);

    m_body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 10, 0, 10);
    m_readAgain = new ReadAgainBar(m_body);
    bodyLayout->addWidget(m_readAgain);
    if (frame == Frame::Menu)
        layout->addWidget(new BackgroundMenu(m_body, this), 1);
    else
        layout->addWidget(new BackgroundApp(m_body, this), 1);

    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, &SortableListPage::refreshRequested);
    // The lambdas call the virtual methods when the signal fires, so a subclass's own editor is
    // used although the connection is made in the base constructor.
    connect(this, &SortableListPage::addRequested, this, [this] { addRow(); });
    connect(this, &SortableListPage::rowClicked, this, [this](int row) { editRow(row); });
}

void SortableListPage::showList(ReorderListModel *model)
{
    // Until this has run m_list is null, so openItemDialog must not be called before it. The list
    // goes in below the read-again bar, which the constructor added first.
    m_list = new ReorderListView(model, m_body);
    m_list->setAccessibleName(accessibleName());
    m_body->layout()->addWidget(m_list);
    connect(m_list, &ReorderListView::rowClicked, this, &SortableListPage::rowClicked);
}

DataItemDialog *SortableListPage::openItemDialog(int index)
{
    const QList<ReorderListModel::Row> &rows = m_list->listModel()->rows();
    // Any index outside the rows means a new row: with three rows, both -1 and 3 open an empty
    // dialog with index -1 and record "-1".
    const bool add = index < 0 || index >= rows.size();
    const QString recordID = add ? QStringLiteral("-1") : rows.at(index).id;
    const QString text = add ? QString() : rows.at(index).text;
    return openDialog(add ? -1 : index, recordID, text);
}

DataItemDialog *SortableListPage::openDialog(int index, const QString &recordID, const QString &text)
{
    // The record ID, not the index, decides between adding and editing, so a retry that passes the
    // same ID opens in the same mode.
    const bool add = recordID == QLatin1String("-1");
    QPointer<SortableListPage> page(this);
    auto onSave = [page](const QString &mode, const QString &id, int i, const QString &name) {
        if (page)
            page->saveFromDialog(mode, id, i, name);
    };
    auto onDelete = [page](const QString &id, const QString &name) {
        if (page && page->m_delete)
            page->m_delete(id, name);
    };
    auto *dialog = new DataItemDialog(add ? QStringLiteral("Add") : QStringLiteral("Edit"), qtTrId(m_fieldLabel),
                                      index, recordID, text, onSave, onDelete, this);
    // The dialog deletes itself on closing and open() returns at once, so a caller may use the
    // returned pointer only while the dialog is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// The strings are taken by value because the coroutine goes on after its caller has returned;
// references could dangle by then.
QCoro::Task<> SortableListPage::saveFromDialog(QString mode, QString recordID, int index, QString text)
{
    if (!m_save)
        co_return;
    QPointer<SortableListPage> self(this);
    QCoro::Task<bool> save = m_save(mode, recordID, index, text);
    // The page may be destroyed during this wait, so self is tested before any member is read.
    const bool saved = co_await std::move(save);
    // Not stored: the dialog comes back with what was typed, for another try.
    if (!self || saved || (m_busy && m_busy()))
        co_return;
    openDialog(index, recordID, text);
}
