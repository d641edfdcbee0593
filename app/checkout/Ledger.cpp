/*
 * Shows the cash-book lines with their two totals and turns taps into calls on the LedgerState it
 * owns. The state reads or changes the lines and emits linesChanged; the page then resets its
 * table model and refills the footer from the state's public fields. Adding and editing open a
 * LedgerItemDialog whose callbacks call the state directly. A close reaches runClose either
 * through the user's confirmation or through a take-over offer, and runClose pops the page once
 * the cash book is closed or settled elsewhere.
 */
#include "Ledger.h"

#include "BooksTakeOver.h"
#include "CloseShift.h"
#include "LedgerItemDialog.h"
#include "LedgerState.h"
#include "shell/ReadAgainBinding.h"

#include "shell/ProgressDialogs.h"
#include "shell/BackgroundApp.h"
#include "shell/ConfirmDialog.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/PullToRefresh.h"
#include "shell/RowsModel.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScroller>
#include <QTableView>
#include <QVBoxLayout>

// The state is a child of this widget and is deleted with it. Its signals are connected before
// doInitial() starts at the end, so that the first loading, message and linesChanged signals find
// their receivers.
Ledger::Ledger(QWidget *parent) : QWidget(parent), m_state(new LedgerState(this))
{
    setObjectName(QStringLiteral("Ledger"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QPointer<Ledger> self(this);
    // The navigator is looked up at the tap and not here, since the page may not be on one yet
    // while its constructor runs.
    auto *bar = new PageTitleBar(qtTrId("app.Ledger"), [self] {
        if (self)
            if (Navigator *nav = Navigator::of(self))
                nav->pop();
    }, content);
    // -1 lies outside the list, so the state answers with an "Add" entry that has no record id.
    bar->addAction(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), [this] { doEntryData(-1); });
    bar->addAction(QStringLiteral("payments"), QT_TRID_NOOP("app.SaleAmount"), [this] { openCloseShift(); });
    bar->addAction(QStringLiteral("save"), QT_TRID_NOOP("app.LedgerClose"), [this] { closeLedger(); });
    layout->addWidget(bar);
    layout->addWidget(bindReadAgain(m_state->reads(), content));

    // The model holds no copy: row count and cells are read from ledgerTempList whenever the view
    // asks. Any change to that list must therefore be followed by linesChanged, or the view may
    // ask for a row that is gone. Row 0 shows "1.", the description and the formatted amount.
    m_model = new RowsModel(3, [this] { return int(m_state->ledgerTempList.size()); },
                            [this](int row, int column, int role) -> QVariant {
                                const LedgerTempList &line = m_state->ledgerTempList.at(row);
                                if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
                                    switch (column) {
                                    case 0: return QString::number(row + 1) + QLatin1Char('.');
                                    case 1: return line.description;
                                    default: return TextFormat::numberFormat(line.amount);
                                    }
                                }
                                if (role == Qt::TextAlignmentRole)
                                    return column == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                       : int(Qt::AlignRight | Qt::AlignVCenter);
                                return {};
                            },
                            this);
    m_list = new QTableView(content);
    m_list->setObjectName(QStringLiteral("ledgerLines"));
    m_list->setAccessibleName(qtTrId("app.Ledger"));
    m_list->setModel(m_model);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(50);
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_list->horizontalHeader()->resizeSection(0, 40);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setStyleSheet(QStringLiteral("QTableView { background: rgba(255,255,255,230); font-size: 14pt; }"));
    // Lets a drag with the left mouse button scroll the list, as a finger would on a touch screen.
    QScroller::grabGesture(m_list->viewport(), QScroller::LeftMouseButtonGesture);
    PullToRefresh::attach(m_list, bar, [this] { m_state->loadData(); });
    // The view is not sorted or filtered, so the row is also the index into ledgerTempList. When
    // tapLine returns nothing, no dialog opens.
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (const auto entry = m_state->tapLine(index.row()))
            doEntryData(entry->pointer);
    });
    layout->addWidget(m_list, 1);

    m_footer = new QWidget(content);
    m_footer->setObjectName(QStringLiteral("ledgerFooter"));
    m_footer->setStyleSheet(QStringLiteral("background: #333; color: white; font-size: 14pt; padding: 4px 12px;"));
    auto *footerLayout = new QVBoxLayout(m_footer);
    m_income = new QLabel(m_footer);
    m_income->setObjectName(QStringLiteral("income"));
    m_cash = new QLabel(m_footer);
    m_cash->setObjectName(QStringLiteral("cash"));
    footerLayout->addWidget(m_income);
    footerLayout->addWidget(m_cash);
    layout->addWidget(m_footer);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));

    // The model goes first so that the view drops its old rows; the totals were already summed
    // before the signal was sent.
    connect(m_state, &LedgerState::linesChanged, this, [this] {
        m_model->reset();
        doFooter();
    });
    connect(m_state, &LedgerState::message, this, [this](const QString &text) { showSnackBar(this, text); });
    connect(m_state, &LedgerState::told, this, [this](const QString &text) { showSnackBar(this, text); });
    // Asked once the close that found the cash book held has returned.
    connect(m_state, &LedgerState::takeOverOffered, this, [this](const QString &q) { offerTakeOver(q); },
            Qt::QueuedConnection);
    // The pointer is shared because it must outlive the constructor and keep its value from one
    // signal to the next. While a dialog is up, a second loading(true) opens no other.
    auto wait = std::make_shared<QPointer<QDialog>>();
    connect(m_state, &LedgerState::loading, this, [this, wait](bool on) {
        if (on && !*wait)
            *wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        else if (!on)
            myAPI::closeProgressDialog(*wait);
    });
    // Hides the footer at once, as there are no lines before the first read returns.
    doFooter();
    m_state->doInitial();
}

Ledger::~Ledger() = default;

// Relies on the state having run doSum() since the list last changed; it does no adding of its
// own.
void Ledger::doFooter()
{
    m_footer->setVisible(!m_state->ledgerTempList.isEmpty());
    m_income->setText(qtTrId("app.Income") + QLatin1Char(' ')
                      + m_state->totalIncome.displayText());
    m_cash->setText(qtTrId("app.Cash") + QLatin1Char(' ')
                    + m_state->totalCash.displayText());
}

// Opens the dialog for the line at this index, or for a new line when the index is outside the
// list. The callbacks hold a guarded pointer to the state and not to the page, because it is the
// state they call after the dialog has closed.
void Ledger::doEntryData(int pointer)
{
    const LedgerState::Entry e = m_state->doEntryData(pointer);
    QPointer<LedgerState> state(m_state);
    auto *dialog = new LedgerItemDialog(
        e.mode, e.pointer, e.recordID, e.description, e.amount, e.updateTypeDropdownValue,
        m_state->updateTypeDropdownItems,
        [state](const QString &caption) {
            if (state)
                state->setUpdateTypeValue(caption);
        },
        [state](QString mode, QString recordID, int p, QString description, QString amount, QString payType,
                QString caption) {
            // The task is not awaited: the outcome comes back through the state's message and
            // linesChanged signals.
            if (state)
                state->saveData(mode, recordID, p, description, amount, payType, caption);
        },
        [state](QString recordID, QString description) {
            if (state)
                state->deleteData(recordID, description);
        },
        this);
    // open() returns at once, so the dialog has to delete itself when it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<> Ledger::closeLedger()
{
    QPointer<Ledger> self(this);
    // An empty list is still accepted when a close was left part-way: its lines are in the journal
    // and can be finished from there.
    if (m_state->ledgerTempList.isEmpty() && m_state->unfinishedClose().isEmpty()) {
        showSnackBar(this, qtTrId("msg.NoData"));
        co_return;
    }
    // A second tap while a close is running does nothing.
    if (m_state->busy())
        co_return;
    const QString title = qtTrId("app.LedgerClose");
    const QString question = qtTrId("msg.DoYouWantCloseLedger");
    const ConfirmDialog::Look look = ConfirmDialog::okCancel();
    const bool yes = co_await ConfirmDialog::ask(this, title, question, look);
    // The page may have been destroyed while the question was open, so self is tested before
    // anything of this object is used.
    if (!self || !yes)
        co_return;
    co_await runClose(QString());
}

// An empty claim line ends it here; any other is passed on, so that the close knows which claim
// the user agreed to replace.
QCoro::Task<> Ledger::offerTakeOver(QString question)
{
    QPointer<Ledger> self(this);
    const QString title = qtTrId("app.LedgerClose");
    const QString line = co_await booksclaim::confirmTakeOver(this, m_state, title, question);
    if (!self || line.isEmpty())
        co_return;
    co_await runClose(line);
}

QCoro::Task<> Ledger::runClose(QString takeOver)
{
    QPointer<Ledger> self(this);
    // Guarded, as the dialog may be deleted together with the page while the close is running.
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Saving"));
    const LedgerState::CloseResult result = co_await m_state->doSaveLedger(takeOver);
    myAPI::closeProgressDialog(wait);
    if (!self || (result != LedgerState::CloseResult::Closed && result != LedgerState::CloseResult::SettledElsewhere))
        co_return;  // the message is shown; the lines stay for a retry
    if (Navigator *nav = Navigator::of(this))
        nav->pop();
}

// The lines are read again whatever the pushed page returned, because closing a shift can book a
// sales line into this list.
QCoro::Task<> Ledger::openCloseShift()
{
    QPointer<Ledger> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    co_await nav->pushForResult(new CloseShift);
    if (self)
        m_state->loadData();
}
