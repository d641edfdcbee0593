/*
 * Shows the printers of one print path as cards, opens the editor for them and carries out the
 * saves and deletions the editor hands back. PrinterSettingState holds the list; its
 * printerListChanged signal makes the page redraw all cards. A click leads through doEditProcess()
 * to openEditor(), whose callbacks return to saveData() and deleteData(), and those pass the work
 * to the state and report the outcome in a snack bar. Card rows and printerList() share one index,
 * so their order must stay the same.
 */
#include "PrinterSetting.h"

#include "PrinterItemEditDialog.h"
#include "PrinterSettingDialog.h"

#include "shell/ProgressDialogs.h"
#include "shell/BackgroundMenu.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"

#include <QDebug>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScroller>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

PrinterSetting::PrinterSetting(QString printPath, QWidget *parent)
    : QWidget(parent)
    , m_state(new PrinterSettingState(std::move(printPath), this))
{
    setObjectName(QStringLiteral("PrinterSetting"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const QString title = m_state->isNetwork() ? qtTrId("app.NetworkPrinter") : qtTrId("app.LocalPrinter");
    auto *bar = new PageTitleBar(title, [this] { closeRoute(this); }, this);
    bar->addAction(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), [this] { openEditor(QStringLiteral("Add"), QString()); });
    // Only the local page offers the print path settings; on the network page m_settings stays
    // null, so callers of settingsButton() must allow for that.
    if (!m_state->isNetwork())
        m_settings = bar->addAction(QStringLiteral("settings"), QT_TRID_NOOP("app.Setting"), [this] { openPathsDialog(); });
    outer->addWidget(bar);
    outer->addWidget(bindReadAgain(m_state->reads(), this));

    auto *body = new QWidget;
    auto *stack = new QStackedLayout(body);
    m_empty = new QLabel(qtTrId("msg.NoData"), body);
    m_empty->setObjectName(QStringLiteral("noData"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("printerList"));
    m_list->setAccessibleName(title);
    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    // One pixel more each way than the 320 by 110 size hint set in redraw(), which leaves a thin
    // gap between cards.
    m_list->setGridSize(QSize(321, 111));
    m_list->setIconSize(QSize(40, 40));
    m_list->setWordWrap(true);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget { background: transparent; border: none; font-size: 16pt; }"
        "QListWidget::item { background: rgba(255,255,255,230); border-radius: 8px; }"));
    QScroller::grabGesture(m_list->viewport(), QScroller::LeftMouseButtonGesture);
    stack->addWidget(m_empty);
    stack->addWidget(m_list);
    // "No data" only once a read said so.
    stack->setCurrentWidget(m_list);
    outer->addWidget(new BackgroundMenu(body, this), 1);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { doEditProcess(m_list->row(item)); });
    // Covers both directions: the "no data" label appears when the list becomes empty and gives
    // way again once a printer is there.
    connect(m_state, &PrinterSettingState::printerListChanged, this, [this, stack] {
        redraw();
        stack->setCurrentWidget(m_state->printerList().isEmpty() ? static_cast<QWidget *>(m_empty) : m_list);
    });
    connect(m_state, &PrinterSettingState::notice, this, [this](const QString &text) { showSnackBar(this, text); });
    // Started only after the signals are connected, so nothing the state sends while starting is
    // missed.
    m_state->doInitial();
}

void PrinterSetting::redraw()
{
    // The cards are rebuilt from scratch in printerList() order, which is what lets a clicked row
    // serve as an index into that list.
    m_list->clear();
    for (const auto &p : m_state->printerList()) {
        // Only status "A" gets the green icon; any other value, or none, shows red.
        const bool on = p.status == QLatin1String("A");
        auto *item = new QListWidgetItem(Icons::icon(QStringLiteral("print"), on ? QColor(Qt::darkGreen) : QColor(Qt::red), 40),
                                         PrinterSettingState::cardLines(p).join(QLatin1Char('\n')));
        item->setSizeHint(QSize(320, 110));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_list->addItem(item);
    }
}

QDialog *PrinterSetting::openEditor(const QString &mode, const QString &recordID)
{
    QPointer<PrinterSetting> self(this);
    // Both callbacks hold the page through a QPointer, so if it is gone the editor receives an
    // "unreached" result instead of a call on a deleted page. The captured pointer belongs to the
    // closure, not to the coroutine, so it is read only before the co_await.
    auto onSave = [self](QString m, QList<PrinterModel> data, QList<DepartmentModel> deps, QList<bool> checks)
        -> QCoro::Task<myAPI::WriteResult> {
        if (!self)
            co_return myAPI::WriteResult::unreached(QStringLiteral("closed"));
        co_return co_await self->saveData(m, data, deps, checks);
    };
    auto onDelete = [self](QString id) -> QCoro::Task<myAPI::WriteResult> {
        if (!self)
            co_return myAPI::WriteResult::unreached(QStringLiteral("closed"));
        co_return co_await self->deleteData(id);
    };
    auto *dialog = new PrinterItemEditDialog(mode, m_state->printPath(), recordID, onSave, onDelete, this);
    // open() returns at once and the dialog deletes itself when closed, so the returned pointer
    // must not be kept beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void PrinterSetting::doEditProcess(int index)
{
    qDebug().noquote() << "Edit index = " + QString::number(index);
    // QListWidget::row() gives -1 for an item it does not hold, and the list may be shorter than
    // the index a caller passes.
    if (index < 0 || index >= m_state->printerList().size())
        return;
    openEditor(QStringLiteral("Edit"), m_state->printerList().at(index).recordID);
}

QDialog *PrinterSetting::openPathsDialog()
{
    auto *dialog = new PrinterSettingDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QCoro::Task<myAPI::WriteResult> PrinterSetting::saveData(QString mode, QList<PrinterModel> printerData,
                                                         QList<DepartmentModel> departmentList, QList<bool> itemCheck)
{
    QPointer<PrinterSetting> self(this);
    // The page and the progress dialog can both disappear during the wait, so each is held by a
    // QPointer. The progress dialog is closed before the page is checked, whatever the result.
    QPointer<QDialog> progress = myAPI::showProgressDialog(this, qtTrId("app.Saving"));
    const myAPI::WriteResult r = co_await m_state->saveData(mode, printerData, departmentList, itemCheck);
    myAPI::closeProgressDialog(progress);
    // A "busy" result is not announced here, but it still goes back to the editor like any other.
    if (self && r.detail != QLatin1String("busy"))
        showSnackBar(this, r.ok() ? qtTrId("app.Save") : r.userMessage());
    co_return r;
}

QCoro::Task<myAPI::WriteResult> PrinterSetting::deleteData(QString recordID)
{
    QPointer<PrinterSetting> self(this);
    // Runs without a progress dialog, unlike saveData(); the result is reported by the same rules.
    const myAPI::WriteResult r = co_await m_state->deleteData(recordID);
    if (self && r.detail != QLatin1String("busy"))
        showSnackBar(this, r.ok() ? qtTrId("app.Delete") : r.userMessage());
    co_return r;
}
