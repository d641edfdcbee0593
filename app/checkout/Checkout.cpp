/*
 * Shows the order tables as tiles with their sum in a footer, and opens the bill preview, the
 * ledger or the pairing screen. CheckoutState holds the tables and the timer; its tablesChanged
 * signal leads to redraw, which resets a model that reads the state's list directly. The bill
 * preview and the ledger stop the timer while they are open and start it again if the page still
 * exists afterwards.
 */
#include "Checkout.h"

#include "CheckoutState.h"
#include "shell/ReadAgainBinding.h"
#include "Ledger.h"

#include "shell/AudioPlay.h"
#include "shell/BackgroundApp.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/PullToRefresh.h"
#include "shell/RowsModel.h"
#include "shell/ScreenDialog.h"
#include "shell/ScreenRegistry.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace {

// Codes of the screens the board opens for one table or from its menu; the
// sale subsystem registers them.
const QString kBillPreview = QStringLiteral("PreviewReceiptDialog");
const QString kPairing = QStringLiteral("ParingScreen");

// A table tile: its name at the top, its total at the bottom right.
class TableTile : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The model packs both texts into one string list: the name at 0, the total at 1. With
        // fewer than two there is nothing to paint.
        const QStringList t = index.data(Qt::UserRole).toStringList();
        if (t.size() < 2)
            return;
        // The view uses the same painter for the other tiles, so the pen, brush and font set here
        // are undone by restore().
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF tile = QRectF(option.rect).adjusted(1, 1, -1, -1);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255, 235));
        p->drawRoundedRect(tile, 10, 10);
        const QRectF text = tile.adjusted(10, 8, -10, -8);
        QFont f = option.font;
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t[0]);
        p->drawText(text, Qt::AlignRight | Qt::AlignBottom, t[1]);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {180, 120}; }
};

} // namespace

Checkout::Checkout(QWidget *parent) : QWidget(parent), m_state(new CheckoutState(this))
{
    setObjectName(QStringLiteral("Checkout"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<Checkout> self(this);
    auto *bar = new PageTitleBar(qtTrId("menu.check_out"), [self] {
        if (!self)
            return;
        // The timer stops before the page leaves the navigator.
        self->m_state->stopTimer();
        if (Navigator *nav = Navigator::of(self))
            nav->pop();
    }, content);
    // Added without a handler, because the menu it opens does not exist yet; the click is
    // connected below.
    QToolButton *menuButton = bar->addAction(QStringLiteral("tune"), QT_TRID_NOOP("app.Menu"), nullptr);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("checkoutMenu"));
    menu->setAccessibleName(menuButton->accessibleName());
    menu->addAction(Icons::icon(QStringLiteral("payments"), Qt::black, 22), qtTrId("app.Ledger"), this,
                    [this] { openLedger(); });
    menu->addAction(Icons::icon(QStringLiteral("poscds"), Qt::black, 22), qtTrId("app.ParingScreen"), this,
                    [this] { openPairing(); });
    connect(menuButton, &QToolButton::clicked, this, [menu, menuButton] {
        // Opens at the button's lower left corner, converted to screen coordinates as popup()
        // expects.
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    layout->addWidget(bar);
    layout->addWidget(bindReadAgain(m_state->reads(), content));

    // The model keeps no copy: both functions read listData when the view asks. A change to that
    // list must therefore be followed by a reset, which redraw() does.
    m_model = new RowsModel(1, [this] { return int(m_state->listData.size()); },
                            [this](int row, int, int role) -> QVariant {
                                const OrderTableModel &t = m_state->listData.at(row);
                                const QStringList texts{t.tableName, TextFormat::numberFormat(t.totalAmount)};
                                // The tile delegate needs the texts apart; the display and
                                // accessibility roles get them joined, such as "A1 250.00".
                                if (role == Qt::UserRole)
                                    return texts;
                                if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                                    return texts.join(QLatin1Char(' '));
                                return {};
                            },
                            this);
    m_tiles = new QListView(content);
    m_tiles->setObjectName(QStringLiteral("tables"));
    m_tiles->setAccessibleName(qtTrId("menu.check_out"));
    m_tiles->setViewMode(QListView::IconMode);
    m_tiles->setResizeMode(QListView::Adjust);
    m_tiles->setMovement(QListView::Static);
    m_tiles->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets the view measure one tile for the whole list, which holds because sizeHint is constant.
    m_tiles->setUniformItemSizes(true);
    m_tiles->setItemDelegate(new TableTile(m_tiles));
    m_tiles->setModel(m_model);
    m_tiles->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Lets the user scroll by dragging with the left button pressed.
    QScroller::grabGesture(m_tiles->viewport(), QScroller::LeftMouseButtonGesture);
    PullToRefresh::attach(m_tiles, bar, [this] { m_state->getOrderTable(); });
    connect(m_tiles, &QListView::clicked, this, [this](const QModelIndex &i) { doPreviewReceipt(i.row()); });
    layout->addWidget(m_tiles, 1);

    m_footer = new QWidget(content);
    m_footer->setObjectName(QStringLiteral("checkoutFooter"));
    m_footer->setStyleSheet(QStringLiteral("background: #333; color: white; font-size: 14pt;"));
    auto *f = new QHBoxLayout(m_footer);
    f->setContentsMargins(12, 6, 12, 6);
    f->addWidget(new QLabel(qtTrId("app.TotalAmount"), m_footer));
    f->addStretch();
    m_total = new QLabel(m_footer);
    m_total->setObjectName(QStringLiteral("sumTotalAmount"));
    f->addWidget(m_total);
    layout->addWidget(m_footer);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));

    connect(m_state, &CheckoutState::tablesChanged, this, &Checkout::redraw);
    connect(m_state, &CheckoutState::chime, this, [] { AudioPlay::playChime(); });
    // Draws the state as it stands first, so the footer is hidden from the start if there are no
    // tables.
    redraw();
    // Must come after the connections above, or a change reported during the first read could be
    // missed.
    m_state->doInitial();
    m_state->startTimer();
}

// The state is a child object, deleted only later by the QObject destructor, so it can still be
// used here.
Checkout::~Checkout()
{
    m_state->stopTimer();
}

void Checkout::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Fits as many columns of at least 180 pixels as the width allows and shares the rest among
    // them. With page and viewport both 1000 wide, 1000 / 180 gives 5 columns and (1000 - 2) / 5
    // gives cells of 199. Below 180 the quotient is 0, so the minimum of 1 also prevents a
    // division by zero.
    const int columns = std::max(1, width() / 180);
    m_tiles->setGridSize(QSize(std::max(180, (m_tiles->viewport()->width() - 2) / columns), 121));
}

// Brings tiles and footer in line with the state after a change. The footer is shown only while
// there are tables to add up.
void Checkout::redraw()
{
    m_model->reset();
    m_footer->setVisible(!m_state->listData.isEmpty());
    m_total->setText(m_state->sumTotalAmount.displayText());
}

QCoro::Task<> Checkout::doPreviewReceipt(int row)
{
    // The row comes from a view index and is checked against the current list before use.
    if (row < 0 || row >= m_state->listData.size())
        co_return;
    const OrderTableModel t = m_state->listData.at(row);
    QPointer<Checkout> self(this);
    // The timer stands still while the preview is open; the code after the dialog starts it again.
    m_state->stopTimer();
    const QStringList args{t.tableNo, t.tableName, t.customerCode};
    co_await screens::runDialog(kBillPreview, args, this);
    // The page can be destroyed while the dialog is open, and then no member may be touched.
    if (!self)
        co_return;
    // Paid, or a bill left unfinished finished on opening: the floor changed.
    m_state->getOrderTable();
    m_state->startTimer();
}

QCoro::Task<> Checkout::openLedger()
{
    QPointer<Checkout> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    // Stopped only once a navigator is found, so the early return above leaves the timer running.
    m_state->stopTimer();
    co_await nav->pushForResult(new Ledger);
    // The page may have gone while the ledger was open; its destructor has then already stopped
    // the timer.
    if (self)
        m_state->startTimer();
}

// Opens the pairing screen by its registered code. If none can be made, a short message says so
// and the board stays as it is.
void Checkout::openPairing()
{
    QWidget *pairing = screens::open(kPairing, this);
    if (!pairing) {
        showSnackBar(this, qtTrId("app.ScreenNotAvailable"));
        return;
    }
    // The navigator takes the new screen; without one it would never be shown, so it is deleted
    // here.
    if (Navigator *nav = Navigator::of(this))
        nav->push(pairing);
    else
        delete pairing;
}
