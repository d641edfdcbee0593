/*
 * Shows one day's receipts as a grid of cards, with controls for the day and the sort order above
 * and the totals below. The widget keeps no receipt data of its own: taps go to ReceiptManState,
 * which loads and then emits receiptsChanged, and redraw() brings the model, labels and totals in
 * line with it. The model hands each card's texts and flags to the delegate through the custom
 * roles. A tap on a card opens the receipt view, or the payment detail when it hits the
 * split-payment mark, and a cancel made in the view goes back through the state.
 */
#include "ReceiptMan.h"

#include "ReceiptManState.h"
#include "shell/ReadAgainBinding.h"
#include "ViewPaymentDetailDialog.h"
#include "ViewReceiptDialog.h"

#include "shell/ReadingStrip.h"
#include "shell/BackgroundApp.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/PullToRefresh.h"
#include "shell/RowsModel.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "shell/DialogResult.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace {

// These bound the calendar in pickDate(); the day arrows do not consult them.
const QDate kReceiptFirstDate(2015, 8, 1);
const QDate kReceiptLastDate(2101, 1, 1);
// The model's data function fills these and the delegate reads them, so a new role needs a case in
// the switch there.
enum Role { LinesRole = Qt::UserRole, SplitRole, CancelledRole, InProgressRole, WhereRole, AmountRole };

// Where a card's payment mark is: the right half of its fourth line.
QRect markArea(const QRect &card)
{
    // This repeats the line layout of paint(): 8 pixels of margin at top and bottom, then five
    // equal lines. A card 160 high gives (160 - 16) / 5 = 28, so the fourth line starts 8 + 84 =
    // 92 below the card's top. A change to the margins or the number of lines in paint() must be
    // made here too, or taps miss the mark.
    const int line = (card.height() - 16) / 5;
    return QRect(card.center().x(), card.top() + 8 + 3 * line, card.width() / 2, line);
}

// Paints a card as five lines of text on a rounded white panel, taking everything from the index's
// roles, so it needs no access to the state.
class ReceiptCardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // rows holds, in this order, receipt number, table, date, user and payment line, as the
        // model builds them. A shorter list draws nothing, which keeps the fixed indexes below in
        // range.
        const QStringList rows = index.data(LinesRole).toStringList();
        if (rows.size() < 5)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(option.rect).adjusted(1, 1, -1, -1);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255, 235));
        p->drawRoundedRect(card, 8, 8);
        const QRectF text = card.adjusted(10, 7, -10, -7);
        const qreal line = text.height() / 5;
        auto at = [&](int i) { return QRectF(text.left(), text.top() + i * line, text.width(), line); };
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(at(0), Qt::AlignLeft | Qt::AlignVCenter, rows[0]);
        QFont big = f;
        // The size is scaled in points, so it needs a font given in points; pointSizeF() is -1 for
        // one given in pixels.
        big.setPointSizeF(f.pointSizeF() * 1.3);
        p->setFont(big);
        p->drawText(at(0), Qt::AlignRight | Qt::AlignVCenter, rows[1]);
        f.setBold(false);
        p->setFont(f);
        p->drawText(at(1), Qt::AlignLeft | Qt::AlignVCenter, rows[2]);
        p->drawText(at(2), Qt::AlignLeft | Qt::AlignVCenter, rows[3]);
        if (index.data(InProgressRole).toBool()) {
            // Where it is in progress at the left, its amount at the right:
            // the two never cut each other off.
            const QString amount = index.data(AmountRole).toString();
            const QRectF row = at(3);
            // Measured with the font set just above; the 8 pixels keep a gap between the elided
            // text and the amount.
            const qreal amountWidth = p->fontMetrics().horizontalAdvance(amount) + 8;
            const QRectF left = row.adjusted(0, 0, -amountWidth, 0);
            p->drawText(left, Qt::AlignLeft | Qt::AlignVCenter,
                        p->fontMetrics().elidedText(index.data(WhereRole).toString(), Qt::ElideRight, int(left.width())));
            p->drawText(row, Qt::AlignRight | Qt::AlignVCenter, amount);
        } else {
            p->drawText(at(3), Qt::AlignLeft | Qt::AlignVCenter, rows[4]);
        }
        if (index.data(SplitRole).toBool()) {
            // The split-payment mark: cash and card in red.
            const int size = int(line);
            const QRectF row = at(3);
            const QPixmap card = Icons::pixmap(QStringLiteral("credit_card"), Qt::red, size);
            const QPixmap cash = Icons::pixmap(QStringLiteral("money"), Qt::red, size);
            // Centres the icons on the payment line. With size 28 the card icon starts 28 left of
            // the line's right edge and the cash icon 60 left of it, which leaves 4 pixels between
            // them.
            const qreal y = row.center().y() - size / 2.0;
            p->drawPixmap(QRectF(row.right() - size, y, size, size), card, card.rect());
            p->drawPixmap(QRectF(row.right() - 2 * size - 4, y, size, size), cash, cash.rect());
        }
        // Cancelled is tested first, so a receipt that carries both flags shows only the cancel
        // text.
        if (index.data(CancelledRole).toBool()) {
            p->setPen(Qt::red);
            p->drawText(at(4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(") + qtTrId("app.Cancel") + QStringLiteral(")"));
        } else if (index.data(InProgressRole).toBool()) {
            // Not money taken yet: said in the warning colour.
            p->setPen(QColor(0xB2, 0x5E, 0x00));
            p->drawText(at(4), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("(") + qtTrId("checkout.NotCountedYet") + QStringLiteral(")"));
        }
        p->restore();
    }
    // The same size for every card, as setUniformItemSizes() on the list requires. resizeEvent()
    // takes its 280 and 161 from these numbers.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {280, 160}; }
};

// Not a capturing coroutine lambda: the closure may go before the call ends.
QCoro::Task<myAPI::WriteResult> cancelThrough(QPointer<ReceiptManState> state, QString docNo)
{
    // The view holds this function and may call it after the page and its state are gone; the
    // caller then gets an unreached result instead of a call through a dead pointer.
    if (!state)
        co_return myAPI::WriteResult::unreached(QStringLiteral("receipt manager closed"));
    co_return co_await state->doCancelReceipt(docNo);
}

} // namespace

// The state is a child of the widget, so it is deleted with it. Code that can run later, after a
// wait or from a dialog, therefore holds a QPointer.
ReceiptMan::ReceiptMan(QWidget *parent) : QWidget(parent), m_state(new ReceiptManState(this))
{
    setObjectName(QStringLiteral("ReceiptMan"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<ReceiptMan> self(this);
    // The navigator is looked up at the tap, not here, because the page is still being built and
    // may not yet be inside one.
    auto *bar = new PageTitleBar(qtTrId("menu.receipt_manage"), [self] {
        if (self)
            if (Navigator *nav = Navigator::of(self))
                nav->pop();
    }, content);
    layout->addWidget(bar);
    layout->addWidget(bindReadAgain(m_state->reads(), content));

    auto *dateBar = new QWidget(content);
    dateBar->setObjectName(QStringLiteral("dateBar"));
    dateBar->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); font-size: 13pt;"));
    auto *d = new QHBoxLayout(dateBar);
    d->setContentsMargins(12, 2, 12, 2);
    d->addWidget(new QLabel(qtTrId("app.Date"), dateBar));
    auto *prev = new QToolButton(dateBar);
    prev->setObjectName(QStringLiteral("previousDay"));
    prev->setText(QStringLiteral("◀"));
    prev->setToolTip(qtTrId("checkout.PreviousDay"));
    // The button's text is only an arrow, so assistive tools get the tooltip's words as its name.
    prev->setAccessibleName(prev->toolTip());
    m_day = new QPushButton(dateBar);
    m_day->setObjectName(QStringLiteral("shownDay"));
    m_day->setFlat(true);
    auto *next = new QToolButton(dateBar);
    next->setObjectName(QStringLiteral("nextDay"));
    next->setText(QStringLiteral("▶"));
    next->setToolTip(qtTrId("checkout.NextDay"));
    next->setAccessibleName(next->toolTip());
    m_sort = new QToolButton(dateBar);
    m_sort->setObjectName(QStringLiteral("sort"));
    m_sort->setToolTip(qtTrId("menu.Sort"));
    m_sort->setAccessibleName(m_sort->toolTip());
    d->addWidget(prev);
    d->addWidget(m_day);
    d->addWidget(next);
    d->addStretch();
    d->addWidget(m_sort);
    connect(prev, &QToolButton::clicked, this, [this] { m_state->selectBeforeDate(); });
    connect(next, &QToolButton::clicked, this, [this] { m_state->selectNextDate(); });
    connect(m_day, &QPushButton::clicked, this, [this] { pickDate(); });
    connect(m_sort, &QToolButton::clicked, this, [this] { m_state->onSelectSort(); });
    layout->addWidget(dateBar);

    // The model keeps no copy: both functions read the state's lists at the moment they are
    // called. Whenever those lists change the model must be reset, which redraw() does on
    // receiptsChanged.
    m_model = new RowsModel(1, [this] { return int(m_state->receiptItemListData.size()); },
                            [this](int row, int, int role) -> QVariant {
                                const ReceiptItemModel &r = m_state->receiptItemListData.at(row);
                                const QStringList rows{r.docNo, r.tableName,
                                                       qtTrId("app.Date") + QStringLiteral(" : ") + r.docDate,
                                                       qtTrId("app.UserName") + QStringLiteral(" : ") + r.userID,
                                                       m_state->paymentLine(row)};
                                const bool inProgress = m_state->inProgress(row);
                                switch (role) {
                                case LinesRole: return rows;
                                // The mark needs payment type "0" and a payment that is settled
                                // and known. Without it, a tap on that part of the card opens the
                                // receipt view as anywhere else.
                                case SplitRole: return r.paymentType == u"0" && !inProgress && !m_state->notRead(row);
                                case CancelledRole: return r.status == u"I";
                                case InProgressRole: return inProgress;
                                case WhereRole: return m_state->inProgressText(row);
                                case AmountRole: return m_state->amountText(row);
                                case Qt::DisplayRole:
                                // The delegate paints from the other roles, so this joined text
                                // serves assistive tools. It repeats the cancelled or not-counted
                                // note that paint() adds in the fifth line.
                                case Qt::AccessibleTextRole: {
                                    QString text = rows.join(QLatin1Char(' '));
                                    if (r.status == u"I")
                                        text += QStringLiteral(" (") + qtTrId("app.Cancel") + QLatin1Char(')');
                                    else if (inProgress)
                                        text += QStringLiteral(" (") + qtTrId("checkout.NotCountedYet") + QLatin1Char(')');
                                    return text;
                                }
                                default: return {};
                                }
                            },
                            this);
    m_cards = new QListView(content);
    m_cards->setObjectName(QStringLiteral("receiptCards"));
    m_cards->setAccessibleName(qtTrId("menu.receipt_manage"));
    m_cards->setViewMode(QListView::IconMode);
    m_cards->setResizeMode(QListView::Adjust);
    m_cards->setMovement(QListView::Static);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    // The view measures one item and uses that size for the rest, which holds because sizeHint()
    // is constant.
    m_cards->setUniformItemSizes(true);
    m_cards->setSpacing(0);
    m_cards->setItemDelegate(new ReceiptCardDelegate(m_cards));
    m_cards->setModel(m_model);
    m_cards->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Lets the list be dragged with the left mouse button as well as by touch.
    QScroller::grabGesture(m_cards->viewport(), QScroller::LeftMouseButtonGesture);
    PullToRefresh::attach(m_cards, bar, [this] { m_state->loadBillHeaderList(); });
    connect(m_cards, &QListView::clicked, this, [this](const QModelIndex &index) {
        // clicked() carries only the index, so the position comes from the cursor, mapped to the
        // viewport because visualRect() is in viewport coordinates.
        const QPoint at = m_cards->viewport()->mapFromGlobal(QCursor::pos());
        // SplitRole is checked along with the area, since markArea() yields a rectangle for a card
        // without a mark too.
        const bool onMark = index.data(SplitRole).toBool() && markArea(m_cards->visualRect(index)).contains(at);
        onSelectItem(index.row(), onMark);
    });
    layout->addWidget(m_cards, 1);

    m_footer = new QWidget(content);
    m_footer->setObjectName(QStringLiteral("receiptFooter"));
    m_footer->setStyleSheet(QStringLiteral("background: #333; color: white; font-size: 14pt;"));
    auto *f = new QHBoxLayout(m_footer);
    f->setContentsMargins(12, 6, 12, 6);
    f->addWidget(new QLabel(qtTrId("app.TotalAmount"), m_footer));
    f->addStretch();
    m_total = new QLabel(m_footer);
    m_total->setObjectName(QStringLiteral("totalSale"));
    f->addWidget(m_total);
    layout->addWidget(m_footer);
    // The receipts in progress: their amount, not counted in the total.
    m_inProgress = new QLabel(content);
    m_inProgress->setObjectName(QStringLiteral("inProgressTotal"));
    m_inProgress->setStyleSheet(QStringLiteral("background: #FFF3E0; color: #7A4100; padding: 4px 12px;"));
    m_inProgress->setWordWrap(true);
    layout->addWidget(m_inProgress);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));

    // The signals are connected before doInitial() starts, because its coroutine runs at once up
    // to its first wait and may emit before the constructor returns.
    connect(m_state, &ReceiptManState::receiptsChanged, this, &ReceiptMan::redraw);
    connect(m_state, &ReceiptManState::message, this, [this](const QString &text) { showSnackBar(this, text); });
    // A read shows in place: Back, the day steps and Read again stay usable.
    auto *reading = new ReadingStrip(m_cards);
    connect(m_state, &ReceiptManState::loading, reading, &ReadingStrip::setReading);
    // Fills the day, the sort arrow and the labels before the first answer arrives; with no
    // receipts yet the footer stays hidden.
    redraw();
    m_state->doInitial();
}

ReceiptMan::~ReceiptMan() = default;

void ReceiptMan::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // As many columns of at least 280 as fit, and at least one. With a width and viewport of 900
    // that is 900 / 280 = 3 columns, each (900 - 2) / 3 = 299 wide; the 3 * 299 = 897 stays inside
    // the viewport, so the third card does not wrap. The height of 161 leaves one pixel beyond the
    // card's 160.
    const int columns = std::max(1, width() / 280);
    m_cards->setGridSize(QSize(std::max(280, (m_cards->viewport()->width() - 2) / columns), 161));
}

void ReceiptMan::redraw()
{
    // The reset comes with every redraw, even when only the costs or payment types changed, since
    // the model cannot tell which rows are affected.
    m_model->reset();
    m_day->setText(m_state->dateFrom.toString(QStringLiteral("yyyy-MM-dd")));
    m_day->setAccessibleName(qtTrId("app.Date") + QLatin1Char(' ') + m_day->text());
    // Any order other than "ASC" shows the down arrow, matching onSelectSort(), which turns any
    // such value into "ASC".
    m_sort->setText(m_state->sortOrder == u"ASC" ? QStringLiteral("↑") : QStringLiteral("↓"));
    m_footer->setVisible(!m_state->receiptItemListData.isEmpty());
    m_total->setText(m_state->totalSale.displayText());
    m_total->setAccessibleName(qtTrId("app.TotalAmount") + QLatin1Char(' ') + m_total->text());
    // The amount alone is not enough: a receipt in progress may add nothing to the sum, and the
    // line must still appear for it.
    const bool inProgress = !m_state->totalInProgress.isZero()
                            || std::any_of(m_state->receiptStates.cbegin(), m_state->receiptStates.cend(),
                                           [](const receiptstates::Receipt &r) { return r.inProgress(); });
    m_inProgress->setVisible(inProgress);
    m_inProgress->setText(qtTrId("checkout.InProgressNotCounted").arg(m_state->totalInProgress.displayText()));
    m_inProgress->setAccessibleName(m_inProgress->text());
}

QCoro::Task<> ReceiptMan::pickDate()
{
    // The page can be closed while the calendar is open, so self is tested before m_state is used
    // again.
    QPointer<ReceiptMan> self(this);
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("datePicker"));
    auto *l = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setAccessibleName(qtTrId("app.Date"));
    calendar->setDateRange(kReceiptFirstDate, kReceiptLastDate);
    calendar->setSelectedDate(m_state->dateFrom);
    l->addWidget(calendar);
    // A mouse click picks at once, and activated covers the Enter key, so the dialog needs no OK
    // button.
    connect(calendar, &QCalendarWidget::clicked, dialog, &QDialog::accept);
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    const auto read = [calendar](QDialog &) { return calendar->selectedDate(); };
    const std::optional<QDate> picked = co_await dialogs::take(dialog, read);
    // Without a picked date nothing happens. Picking the day already shown starts no read either,
    // because selectDateFrom() turns it down.
    if (self && picked)
        co_await m_state->selectDateFrom(*picked);
}

void ReceiptMan::onSelectItem(int row, bool paymentMark)
{
    // The row may come from outside through the public method, and the list may have shrunk since,
    // so it is checked against the current data.
    if (row < 0 || row >= m_state->receiptItemListData.size())
        return;
    // A copy, because a reload replaces receiptItemListData and would leave a reference dangling.
    const ReceiptItemModel r = m_state->receiptItemListData.at(row);
    if (paymentMark) {
        auto *detail = new ViewPaymentDetailDialog(r.updateType, r.docNo, r.grandTotalAmount);
        // setParent() with flags is needed here: the form without them clears the window flags,
        // and the dialog would become a plain child inside the window.
        detail->setParent(window(), detail->windowFlags() | Qt::Dialog);
        detail->setAttribute(Qt::WA_DeleteOnClose);
        detail->setModal(true);
        detail->open();
        return;
    }
    ViewReceiptDialogState::Header h{r.status, r.docNo, r.tableName, r.customerCode, r.grandTotalAmount,
                                     r.productAmount, r.allowDiscountAmount, r.discountPercent, r.discountAmount,
                                     r.serviceCharge, r.serviceAmount, r.taxType, r.taxRate, r.taxAmount};
    // The closure below lives in the view, so it guards the state rather than capturing this.
    QPointer<ReceiptManState> state(m_state);
    auto *view = new ViewReceiptDialog(
        [state](QString docNo) { return cancelThrough(state, docNo); },
        h, this);
    // Connected before the view opens, so that a cancel found to be made elsewhere reloads the
    // list from the start.
    m_state->watch(view->state());
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->open();
}
