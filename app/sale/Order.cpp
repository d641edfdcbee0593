/*
 * Shows the tables as a grid of tiles and starts the table actions from it. OrderState holds the
 * rows and the refresh timer; its signals redraw the tiles, play the chime, show the hint and ask
 * the board to close. The actions are coroutines: they check the row, await a page, a dialog or a
 * request, and test a QPointer before they use the board again. Pages and the bill preview run
 * with the timer stopped; afterwards it is started and the tables are read again.
 */
#include "Order.h"

#include "OrderState.h"
#include "OrderTrans.h"
#include "PressAndHold.h"
#include "TileGrid.h"
#include "TakeOrder.h"

#include "shell/ProgressDialogs.h"
#include "printing/PrinterSetting.h"
#include "shell/AudioPlay.h"
#include "shell/BackgroundMenu.h"
#include "shell/ConfirmDialog.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/Responsive.h"
#include "shell/RowsModel.h"
#include "shell/ScreenDialog.h"
#include "shell/ScreenRegistry.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"

#include "MoveTableDialog.h"
#include "MoveTableDialogState.h"
#include "shell/DialogResult.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace {

const QString kBillPreview = QStringLiteral("PreviewReceiptDialog");
// A tile's state for a table whose total is no number.
const QString kUnread = QStringLiteral("?");

// A table tile: its name at the top left, its open total at the bottom
// right; a taken table is orange with a darker edge, a free one white, one
// whose total could not be read grey with a dashed edge.
class TableTile : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList t = index.data(Qt::UserRole).toStringList();
        // The model's UserRole gives three texts: name, amount to show, and state. State "0" is a
        // free table and "?" an unread total; other values go to tableStatusColor(). An index
        // without such a list paints nothing.
        if (t.size() < 3)
            return;
        const bool free = t[2] == QLatin1String("0");
        const bool unread = t[2] == kUnread;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF tile = QRectF(option.rect).adjusted(0.5, 0.5, -1, -1);
        if (unread) {
            // Neither free nor taken: its total could not be read.
            p->setPen(QPen(QColor(0x61, 0x61, 0x61), 2, Qt::DashLine));
            p->setBrush(QColor(0xE0, 0xE0, 0xE0, 179));
        } else {
            p->setPen(free ? QPen(QColor(0, 0, 0, 40), 1) : QPen(QColor(0xEF, 0x6C, 0x00), 2));
            p->setBrush(Responsive::tableStatusColor(t[2]));
        }
        p->drawRoundedRect(tile, 6, 6);
        const QRectF text = tile.adjusted(10, 8, -10, -8);
        QFont f = option.font;
        f.setPointSizeF(16);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t[0]);
        f.setBold(true);
        p->setFont(f);
        p->drawText(text, Qt::AlignRight | Qt::AlignBottom, t[1]);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {180, 120}; }
};

// Popups count as well as modal dialogs, so an open tile menu also holds back the closing of the
// board.
bool somethingModalOpen()
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

} // namespace

Order::Order(QWidget *parent) : QWidget(parent), m_state(new OrderState(this))
{
    setObjectName(QStringLiteral("Order"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The title bar's callbacks are plain functions with no receiver whose end would disconnect
    // them, so they test this pointer themselves.
    QPointer<Order> self(this);
    auto *bar = new PageTitleBar(qtTrId("app.Order"), [self] {
        if (self) {
            self->m_state->stopTimer();
            self->closeBoard();
        }
    }, content);
    bar->addAction(QStringLiteral("add"), QT_TRID_NOOP("app.Add"), [self] { if (self) self->newOrder(); });
    bar->addAction(QStringLiteral("checklist"), QT_TRID_NOOP("app.OrderList"),
                   [self] { if (self) self->orderList(); });
    // No callback is given here: the click is connected below, where the button is known and the
    // menu can open at its lower left corner.
    QToolButton *menuButton = bar->addAction(QStringLiteral("tune"), QT_TRID_NOOP("app.Menu"), nullptr);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("boardMenu"));
    menu->addAction(Icons::icon(QStringLiteral("print"), Qt::black), qtTrId("app.PrinterSetting"), this,
                    [this] { printerSetting(); });
    menu->addAction(Icons::icon(QStringLiteral("info"), Qt::black), qtTrId("app.ShowHint"), this,
                    [this] { m_state->showLongPressHintAgain(); });
    connect(menuButton, &QToolButton::clicked, this, [menu, menuButton] {
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    layout->addWidget(bar);

    m_hint = new QWidget(content);
    m_hint->setObjectName(QStringLiteral("longPressHint"));
    m_hint->setAttribute(Qt::WA_StyledBackground);
    m_hint->setStyleSheet(QStringLiteral("QWidget#longPressHint { background: #FFEB3B; }"
                                         " QLabel { color: black; font-size: 12pt; font-weight: 500; }"));
    auto *hintRow = new QHBoxLayout(m_hint);
    hintRow->setContentsMargins(12, 6, 8, 6);
    auto *bulb = new QLabel(m_hint);
    bulb->setPixmap(Icons::pixmap(QStringLiteral("sale_bulb"), QColor(0x5d4037), 20));
    hintRow->addWidget(bulb);
    auto *hintText = new QLabel(qtTrId("app.LongPressHintOrder"), m_hint);
    hintText->setWordWrap(true);
    hintRow->addWidget(hintText, 1);
    auto *hintClose = new QToolButton(m_hint);
    hintClose->setIcon(Icons::icon(QStringLiteral("close"), Qt::black, 16));
    hintClose->setToolTip(qtTrId("app.Close"));
    hintClose->setAccessibleName(qtTrId("app.Close"));
    hintClose->setAutoRaise(true);
    connect(hintClose, &QToolButton::clicked, m_state, &OrderState::dismissLongPressHint);
    hintRow->addWidget(hintClose);
    m_hint->hide();
    layout->addWidget(m_hint);
    layout->addWidget(bindReadAgain(m_state->reads(), content));

    // Both functions read orderTableList when called and keep no copy, so a changed list needs the
    // reset() in redraw() before the view asks for rows again. For a table A1, a total of "0"
    // gives the text "A1" alone; a total of "250" gives "A1", a blank and the formatted amount,
    // with "250" itself as the state.
    m_model = new RowsModel(1, [this] { return int(m_state->orderTableList.size()); },
                            [this](int row, int, int role) -> QVariant {
                                const OrderTableModel &t = m_state->orderTableList.at(row);
                                const bool free = t.totalAmount == QLatin1String("0");
                                const bool unread = OrderState::totalUnread(t);
                                const QString amount = free     ? QString()
                                                       : unread ? qtTrId("tables.TileTotalNotRead")
                                                                : TextFormat::numberFormat(t.totalAmount);
                                if (role == Qt::UserRole)
                                    return QStringList{t.tableName, amount, unread ? kUnread : t.totalAmount};
                                if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                                    return free ? t.tableName : t.tableName + QLatin1Char(' ') + amount;
                                return {};
                            },
                            this);
    m_tiles = sale::makeTileGrid(content, QStringLiteral("tables"), qtTrId("app.Order"), m_model, new TableTile);
    connect(m_tiles, &QListView::clicked, this, [this](const QModelIndex &i) { openTable(i.row()); });
    auto *gestures = new PressAndHold(m_tiles);
    connect(gestures, &PressAndHold::held, this, [this](const QPoint &pos) {
        // The position is in the viewport's coordinates, as indexAt() expects; the same viewport
        // maps it to the screen for the menu. A press outside the tiles finds no index and opens
        // nothing.
        const QModelIndex i = m_tiles->indexAt(pos);
        if (!i.isValid())
            return;
        if (QMenu *m = tableMenu(i.row()))
            m->popup(m_tiles->viewport()->mapToGlobal(pos));
    });
    connect(gestures, &PressAndHold::pulled, this, [this] { pullToRefresh(); });
    // A margin each side: the grid's columns share the page's width less it.
    auto *tileRow = new QHBoxLayout;
    tileRow->setContentsMargins(12, 4, 12, 0);
    tileRow->addWidget(m_tiles);
    layout->addLayout(tileRow, 1);

    m_empty = new QLabel(qtTrId("app.NoDataFound"), content);
    m_empty->setObjectName(QStringLiteral("noTables"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: white; font-size: 16pt;"));
    m_empty->hide();
    layout->addWidget(m_empty);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundMenu(content, this));

    // Started when closing is asked for while something modal is open, then looks again every 300
    // ms. If the dialog goes after 1000 ms, the tick at 1200 ms closes the board. The timer stops
    // itself first, so the closing happens once.
    m_closeWaiter.setInterval(300);
    connect(&m_closeWaiter, &QTimer::timeout, this, [this] {
        if (!somethingModalOpen()) {
            m_closeWaiter.stop();
            closeBoard();
        }
    });

    connect(m_state, &OrderState::tablesChanged, this, &Order::redraw);
    connect(m_state, &OrderState::chime, this, [] { AudioPlay::playChime(); });
    connect(m_state, &OrderState::hintChanged, m_hint, &QWidget::setVisible);
    connect(m_state, &OrderState::closeRequested, this, [this] {
        // Never close a dialog in the board's place: wait until it is gone.
        if (somethingModalOpen())
            m_closeWaiter.start();
        else
            closeBoard();
    });
    // Draws the still unfilled board, then starts the first read and the timer. Both come after
    // the connections, so no signal from them is missed.
    redraw();
    m_state->doInitial();
    m_state->startTimer();
}

Order::~Order()
{
    // The state is a child object, deleted only later by the QObject destructor, so the pointer is
    // still valid here.
    m_state->stopTimer();
}

void Order::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // One column for each full 180 pixels, at least one. A page 800 wide gets 4 columns of (800 -
    // 26) / 4 = 193 pixels; one 100 wide gets a single column, raised from 74 to the minimum of
    // 120. The 26 covers the tile row's two side margins of 12 and leaves 2 over.
    const int columns = std::max(1, width() / 180);
    // The viewport is not laid out yet on the first resize: go by the page.
    m_tiles->setGridSize(QSize(std::max(120, (width() - 26) / columns), 121));
}

void Order::redraw()
{
    m_model->reset();
    // While firstLoad is set, an empty list does not bring up the "no data" text.
    m_empty->setVisible(m_state->orderTableList.isEmpty() && !m_state->firstLoad);
}

void Order::closeBoard()
{
    m_state->stopTimer();
    emit closed();
    // Pops only when the board itself is the top page; otherwise pop() would take away the page
    // lying over it.
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

QMenu *Order::tableMenu(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        return nullptr;
    QMenu *menu = sale::makeTileMenu(this, QStringLiteral("tableMenu"));
    const OrderTableModel t = m_state->orderTableList.at(row);
    // The list can be read anew while the menu is open, so the table is looked up by its number at
    // the moment of the click, not by the row that was held. A table held at row 3 and now at row
    // 5 gives 5; one that is gone gives -1, which the actions turn away.
    auto find = [this, t]() -> int {
        for (int i = 0; i < m_state->orderTableList.size(); ++i)
            if (m_state->orderTableList.at(i).tableNo == t.tableNo)
                return i;
        return -1;
    };
    menu->addAction(qtTrId("app.NewOrder"), this, [this, find] { openTable(find()); });
    menu->addAction(qtTrId("app.EditOrder"), this, [this, find] { editOrders(find()); });
    QAction *move = menu->addAction(qtTrId("app.MoveTable"), this, [this, find] { moveTable(find()); });
    move->setEnabled(m_state->canMove(t));
    menu->addAction(qtTrId("app.CancelAllOrder"), this, [this, find] { cancelAllOrders(find()); });
    menu->addAction(qtTrId("app.CheckOut"), this, [this, find] { checkOut(find()); });
    return menu;
}

// True only if the board still exists after the page has closed. The callers create the page
// without a parent, so when there is no Navigator to take it, it is deleted here.
QCoro::Task<bool> Order::runPage(QWidget *page)
{
    QPointer<Order> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav) {
        delete page;
        co_return false;
    }
    m_state->stopTimer();
    co_await nav->pushForResult(page, Navigator::Transition::Slide);
    if (!self)
        co_return false;
    m_state->startTimer();
    m_state->loadOrderTable();
    co_return true;
}

QCoro::Task<> Order::openTable(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    m_state->stopTimer();
    // TakeOrder gets no table as an argument. The context names it, so it is written before the
    // page is created.
    m_state->writeTableContext(m_state->orderTableList.at(row));
    co_await runPage(new TakeOrder);
}

QCoro::Task<> Order::editOrders(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    const QString tableNo = m_state->orderTableList.at(row).tableNo;
    co_await runPage(new OrderTrans(QStringLiteral("ORDER"), tableNo));
}

QCoro::Task<> Order::moveTable(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    // A copy, because the timer is not stopped here: the list may be read anew while the dialog is
    // open, and a reference or the row could then mean another table.
    const OrderTableModel t = m_state->orderTableList.at(row);
    if (!m_state->canMove(t))
        co_return;
    QPointer<Order> self(this);
    auto *dialog = new MoveTableDialog(t.tableNo, t.tableName, QString(), this);
    const auto read = [](MoveTableDialog &d) { return d.chosen(); };
    const std::optional<MoveTableDialog::Target> to = co_await dialogs::take(dialog, read);
    // Without a result, as after Close, nothing is moved.
    if (!self || !to)
        co_return;
    const sale::TableAction done = co_await m_state->moveTable(t.tableNo, to->recordID, to->name);
    // Only Failed brings a message here; other outcomes end without one.
    if (self && done.status == sale::TableAction::Status::Failed)
        showSnackBar(this, done.message);
}

QCoro::Task<> Order::cancelAllOrders(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    const OrderTableModel t = m_state->orderTableList.at(row);
    // Checked before the user is asked. NotAllowed is explained in a snack bar; another result
    // that is not ok ends quietly.
    const sale::TableAction check = m_state->checkCancelAll(t);
    if (check.status == sale::TableAction::Status::NotAllowed) {
        showSnackBar(this, check.message);
        co_return;
    }
    if (!check.ok())
        co_return;
    QPointer<Order> self(this);
    const QString question = qtTrId("app.DoCancelAllOrder") + QLatin1Char(' ') + t.tableName + QStringLiteral(" ?");
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Warning"), question);
    // The board may be gone by the time the question is answered, so the pointer is tested before
    // the state is used.
    if (!self || !yes)
        co_return;
    const sale::TableAction done = co_await m_state->doCancelAllOrder(t.tableNo);
    if (!self)
        co_return;
    if (done.ok())
        showSnackBar(this, qtTrId("app.CancelOrderOf") + QLatin1Char(' ') + t.tableName);
    else if (!done.message.isEmpty())
        showSnackBar(this, done.message);
}

QCoro::Task<> Order::checkOut(int row)
{
    if (row < 0 || row >= m_state->orderTableList.size())
        co_return;
    const sale::TableAction check = m_state->checkCheckOut();
    if (!check.ok()) {
        showSnackBar(this, check.message);
        co_return;
    }
    const OrderTableModel t = m_state->orderTableList.at(row);
    QPointer<Order> self(this);
    m_state->stopTimer();
    // The preview is opened by its registered name and takes its input as a list of texts, so
    // their order matters: table number, table name, customer code.
    const QStringList args{t.tableNo, t.tableName, t.customerCode};
    co_await screens::runDialog(kBillPreview, args, this);
    if (!self)
        co_return;
    // Stored or closed, the table may have changed: read the floor at once.
    m_state->startTimer();
    m_state->loadOrderTable();
}

// Takes the same steps as runPage(), with reloadZone() added before the tables are read. The
// Navigator is looked up first, so without one neither the timer nor the context is touched.
QCoro::Task<> Order::newOrder()
{
    QPointer<Order> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    m_state->stopTimer();
    m_state->writeNewOrderContext();
    co_await nav->pushForResult(new TakeOrder, Navigator::Transition::Slide);
    if (!self)
        co_return;
    m_state->reloadZone();
    m_state->startTimer();
    m_state->loadOrderTable();
}

QCoro::Task<> Order::orderList()
{
    // "ALL" goes with an empty table number, whereas editOrders() passes "ORDER" and the number of
    // one table.
    co_await runPage(new OrderTrans(QStringLiteral("ALL"), QString()));
}

QCoro::Task<> Order::printerSetting()
{
    co_await runPage(new PrinterSetting(QStringLiteral("LOCAL")));
}

QCoro::Task<> Order::pullToRefresh()
{
    QPointer<Order> self(this);
    // A pull also brings a stopped timer back to life; a running one is left alone.
    if (!m_state->timerRunning())
        m_state->startTimer();
    // Held by QPointer because the dialog may be deleted while the read is awaited; the pointer
    // then turns null instead of dangling.
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
    co_await m_state->refreshTable();
    myAPI::closeProgressDialog(wait);
}
