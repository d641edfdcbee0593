/*
 * Shows a cashier's receipts for a range of days and runs the closing of the shift.
 * CloseShiftState holds the dates, receipts and total; the page reads them live and redraws on
 * receiptsChanged. A close goes from closeShift, or from offerTakeOver when another close holds
 * the books, into runClose, which awaits the state and then either leaves the page or shows what
 * refused. The methods that wait are coroutines, so each holds a QPointer to the page and tests it
 * after a wait before touching members.
 */
#include "CloseShift.h"

#include "BooksTakeOver.h"
#include "CloseShiftState.h"
#include "shell/ReadAgainBinding.h"
#include "ViewOrderTypeGroupDialog.h"
#include "ViewPaymentGroupDialog.h"

#include "shell/ProgressDialogs.h"
#include "shell/BackgroundApp.h"
#include "shell/ConfirmDialog.h"
#include "shell/Navigator.h"
#include "shell/PageTitleBar.h"
#include "shell/ReadingStrip.h"
#include "shell/PullToRefresh.h"
#include "shell/RowsModel.h"
#include "shell/SnackBar.h"
#include "shell/DialogResult.h"
#include "shell/Utils.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScroller>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <qcorosignal.h>

#include <utility>

namespace {

// The first and last day the date picker offers; pickDate hands both to the calendar.
const QDate kFirstDate(2015, 8, 1);
const QDate kLastDate(2101, 1, 1);

// One receipt card: date, number, payment type and sale, and "(Cancel)" in
// red for a cancelled receipt.
class ReceiptCard : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Needs five strings under UserRole, in this order: date, number, payment text, sale, mark.
    // With fewer it paints nothing. The text area is split into four equal lines: a rect 120 high
    // leaves 112 for the card, 100 for the text and 25 for a line.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList rows = index.data(Qt::UserRole).toStringList();
        if (rows.size() < 5)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(option.rect).adjusted(4, 4, -4, -4);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255, 235));
        p->drawRoundedRect(card, 10, 10);
        const QRectF text = card.adjusted(10, 6, -10, -6);
        const qreal line = text.height() / 4;
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(QRectF(text.left(), text.top(), text.width(), line), Qt::AlignLeft | Qt::AlignVCenter, rows[0]);
        f.setBold(false);
        p->setFont(f);
        p->drawText(QRectF(text.left(), text.top() + line, text.width(), line), Qt::AlignLeft | Qt::AlignVCenter, rows[1]);
        // The payment text (or where the receipt is in progress) gives way
        // to the sale at the right, never runs under it.
        const qreal saleWidth = p->fontMetrics().horizontalAdvance(rows[3]) + 8;
        // saleWidth already includes a gap of 8. With 252 for the text and a sale 60 wide, the
        // payment text gets 252 - 68 = 184 and is elided beyond that.
        const QRectF payment(text.left(), text.top() + 2 * line, text.width() - saleWidth, line);
        p->drawText(payment, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(rows[2], Qt::ElideRight, int(payment.width())));
        p->drawText(QRectF(text.left(), text.top() + 2 * line, text.width(), line), Qt::AlignRight | Qt::AlignVCenter, rows[3]);
        if (!rows[4].isEmpty()) {
            // Cancelled in red; in progress (not counted yet) in the warning colour.
            p->setPen(index.data(Qt::UserRole + 1).toBool() ? QColor(0xB2, 0x5E, 0x00) : QColor(Qt::red));
            p->drawText(QRectF(text.left(), text.top() + 3 * line, text.width(), line), Qt::AlignLeft | Qt::AlignVCenter, rows[4]);
        }
        p->restore();
    }
    // The height matches the 120 of the grid cells set in resizeEvent, and one fixed size is what
    // setUniformItemSizes on the list relies on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {280, 120}; }
};

} // namespace

// Builds the page from top to bottom, then connects the state's signals, and starts the state
// last. The state is a child of the page and goes with it.
CloseShift::CloseShift(QWidget *parent) : QWidget(parent), m_state(new CloseShiftState(this))
{
    setObjectName(QStringLiteral("CloseShift"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QPointer<CloseShift> self(this);
    auto *bar = new PageTitleBar(qtTrId("app.CloseShift"), [self] {
        if (self)
            if (Navigator *nav = Navigator::of(self))
                nav->pop();
    }, content);
    bar->addAction(QStringLiteral("payments"), QT_TRID_NOOP("app.Payment"), [this] { showDialogGroupPayment(); });
    bar->addAction(QStringLiteral("pizza"), QT_TRID_NOOP("app.OrderType"), [this] { showDialogGroupOrderType(); });
    bar->addAction(QStringLiteral("check_white"), QT_TRID_NOOP("app.CloseShift"), [this] { closeShift(); });
    layout->addWidget(bar);
    layout->addWidget(bindReadAgain(m_state->reads(), content));

    auto *sub = new QWidget(content);
    sub->setObjectName(QStringLiteral("subTitle"));
    sub->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); font-size: 13pt;"));
    auto *subLayout = new QHBoxLayout(sub);
    subLayout->setContentsMargins(12, 4, 12, 4);
    m_from = new QPushButton(sub);
    m_from->setObjectName(QStringLiteral("dateFrom"));
    m_from->setFlat(true);
    m_to = new QPushButton(sub);
    m_to->setObjectName(QStringLiteral("dateTo"));
    m_to->setFlat(true);
    auto *dateLabel = new QLabel(qtTrId("app.Date"), sub);
    auto *toLabel = new QLabel(qtTrId("app.To"), sub);
    subLayout->addWidget(dateLabel);
    subLayout->addWidget(m_from);
    subLayout->addSpacing(8);
    subLayout->addWidget(toLabel);
    subLayout->addWidget(m_to);
    subLayout->addStretch();
    connect(m_from, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(m_to, &QPushButton::clicked, this, [this] { pickDate(false); });
    layout->addWidget(sub);

    // The model keeps no copy: both callbacks read the state's list each time they are asked. A
    // changed list therefore has to be followed by a reset, which the receiptsChanged handler
    // does.
    m_model = new RowsModel(1, [this] { return int(m_state->PrepareShiftCloseData.size()); },
                            [this](int row, int, int role) -> QVariant {
                                const PrepareCloseShiftModel &r = m_state->PrepareShiftCloseData.at(row);
                                const bool inProgress = m_state->inProgress(row);
                                QString mark;
                                if (r.status == u"I")
                                    mark = QStringLiteral("(") + qtTrId("app.Cancel") + QStringLiteral(")");
                                else if (inProgress)
                                    mark = QStringLiteral("(") + qtTrId("checkout.NotCountedYet") + QStringLiteral(")");
                                // The order is the one ReceiptCard indexes by position; a string
                                // moved or added here must be changed in paint as well.
                                const QStringList rows{qtTrId("app.Date") + QStringLiteral(" : ") + r.docDate,
                                                       qtTrId("app.ReceiptNo") + QStringLiteral(" : ") + r.docNo,
                                                       m_state->paymentText(row), r.sale, mark};
                                if (role == Qt::UserRole)
                                    return rows;
                                if (role == Qt::UserRole + 1)
                                    return inProgress;
                                // The same five strings as one line, for screen readers among
                                // others. An empty mark would leave a space at the end, hence
                                // trimmed.
                                if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                                    return rows.join(QLatin1Char(' ')).trimmed();
                                return {};
                            },
                            this);
    m_receipts = new QListView(content);
    m_receipts->setObjectName(QStringLiteral("receipts"));
    m_receipts->setAccessibleName(qtTrId("app.ReceiptNo"));
    m_receipts->setViewMode(QListView::IconMode);
    m_receipts->setResizeMode(QListView::Adjust);
    m_receipts->setMovement(QListView::Static);
    m_receipts->setSelectionMode(QAbstractItemView::NoSelection);
    m_receipts->setUniformItemSizes(true);
    m_receipts->setItemDelegate(new ReceiptCard(m_receipts));
    m_receipts->setModel(m_model);
    m_receipts->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    QScroller::grabGesture(m_receipts->viewport(), QScroller::LeftMouseButtonGesture);
    // The result of the load can be dropped: a failed one emits message and is noted for the
    // read-again bar.
    PullToRefresh::attach(m_receipts, bar, [this] { m_state->loadPrepareCloseShift(); });
    layout->addWidget(m_receipts, 1);

    m_footer = new QWidget(content);
    m_footer->setObjectName(QStringLiteral("closeShiftFooter"));
    m_footer->setStyleSheet(QStringLiteral("background: #333; color: white; font-size: 14pt;"));
    auto *footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(12, 6, 12, 6);
    footerLayout->addWidget(new QLabel(qtTrId("app.TotalAmount"), m_footer));
    footerLayout->addStretch();
    m_total = new QLabel(m_footer);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setStyleSheet(QStringLiteral("font-weight: bold;"));
    footerLayout->addWidget(m_total);
    layout->addWidget(m_footer);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));

    // The model is reset before the labels are redrawn. This also runs when a load for a new range
    // fails, since the state then empties its list, so the dates shown still follow the ones
    // picked.
    connect(m_state, &CloseShiftState::receiptsChanged, this, [this] {
        m_model->reset();
        doSubTitle();
        doFooter();
    });
    connect(m_state, &CloseShiftState::message, this, [this](const QString &text) {
        // A close refused names the receipts and reads to see to: said once
        // the close has returned, and kept until dismissed.
        if (m_closing)
            m_refusals << text;
        else
            showSnackBar(this, text);
    });
    // Unlike message, this text is shown at once even while a close runs; the state uses it for
    // good news, such as the number and total of the closed shift.
    connect(m_state, &CloseShiftState::told, this, [this](const QString &text) { showSnackBar(this, text); });
    // Asked once the close that found the books held has returned.
    connect(m_state, &CloseShiftState::takeOverOffered, this, [this](const QString &q) { offerTakeOver(q); },
            Qt::QueuedConnection);
    // Its reads show in place: Back and Read again stay usable meanwhile.
    auto *reading = new ReadingStrip(m_receipts);
    connect(m_state, &CloseShiftState::loading, reading, &ReadingStrip::setReading);
    // Drawn once by hand, because no signal has come yet: both dates are today and the footer is
    // hidden while the list is empty.
    doSubTitle();
    doFooter();
    // Must come after the connections, as it may emit straight away. If a shift was left part-way
    // it resumes the close directly, not through runClose: m_closing stays false, so its messages
    // appear as snack bars and the page stays open.
    m_state->doInitial();
}

CloseShift::~CloseShift() = default;

void CloseShift::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Columns share the width, none narrower than 280. With page and viewport both 900 wide, 900 /
    // 280 gives 3 columns of (900 - 4) / 3 = 298. A page narrower than 280 still gets one column,
    // which also avoids a division by zero.
    const int columns = std::max(1, width() / 280);
    m_receipts->setGridSize(QSize(std::max(280, (m_receipts->viewport()->width() - 4) / columns), 120));
}

// The accessible names repeat the caption with the date, because the captions beside the buttons
// are separate labels and the buttons show a bare date.
void CloseShift::doSubTitle()
{
    m_from->setText(m_state->dateFrom.toString(QStringLiteral("yyyy-MM-dd")));
    m_from->setAccessibleName(qtTrId("app.Date") + QLatin1Char(' ') + m_from->text());
    m_to->setText(m_state->dateTo.toString(QStringLiteral("yyyy-MM-dd")));
    m_to->setAccessibleName(qtTrId("app.To") + QLatin1Char(' ') + m_to->text());
}

void CloseShift::doFooter()
{
    m_footer->setVisible(!m_state->PrepareShiftCloseData.isEmpty());
    // buildSummary also recomputes the total that totalText later hands to the breakdown dialogs.
    // It adds active receipts that are paid: with 100 paid, 50 cancelled and 30 in progress, all
    // three are listed and the total is 100.
    m_total->setText(m_state->buildSummary());
}

// Lets the user pick one end of the range, the first day when `from` is true and the last
// otherwise, and reloads the receipts for it.
QCoro::Task<> CloseShift::pickDate(bool from)
{
    QPointer<CloseShift> self(this);
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("datePicker"));
    auto *l = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setAccessibleName(from ? qtTrId("app.Date") : qtTrId("app.To"));
    calendar->setDateRange(kFirstDate, kLastDate);
    calendar->setSelectedDate(from ? m_state->dateFrom : m_state->dateTo);
    l->addWidget(calendar);
    // One click on a day, or Enter on it, accepts the dialog; there is no separate OK button.
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    connect(calendar, &QCalendarWidget::clicked, dialog, &QDialog::accept);
    // The calendar belongs to the dialog, so its date is fetched through this callback and the
    // calendar is not touched after the wait.
    const auto read = [calendar](QDialog &) { return calendar->selectedDate(); };
    const std::optional<QDate> picked = co_await dialogs::take(dialog, read);
    if (!self || !picked)
        co_return;
    // The state ignores a date equal to the current one. Otherwise it stores the date and reloads,
    // and the page redraws through receiptsChanged rather than from here.
    if (from)
        co_await m_state->selectDateFrom(*picked);
    else
        co_await m_state->selectDateTo(*picked);
}

namespace {
// Parents the dialog to the whole window and keeps it a window of its own through the flags.
// open() returns at once, so the dialog deletes itself when closed and callers keep no pointer to
// it.
void openModal(QWidget *from, QDialog *dialog)
{
    dialog->setParent(from->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
}
} // namespace

// The dialog gets the chosen days as text, from 00:00:00 of the first to 23:59:59 of the last,
// with the total last summed for the list.
void CloseShift::showDialogGroupPayment()
{
    if (m_state->PrepareShiftCloseData.isEmpty()) {
        showSnackBar(this, qtTrId("msg.NoData"));
        return;
    }
    openModal(this, new ViewPaymentGroupDialog(m_state->rangeFrom(), m_state->rangeTo(), m_state->totalText(),
                                               QStringLiteral("Daily")));
}

void CloseShift::showDialogGroupOrderType()
{
    if (m_state->PrepareShiftCloseData.isEmpty()) {
        showSnackBar(this, qtTrId("msg.NoData"));
        return;
    }
    openModal(this, new ViewOrderTypeGroupDialog(m_state->rangeFrom(), m_state->rangeTo(), m_state->totalText(),
                                                 QStringLiteral("Daily")));
}

// Starts a close at the user's request, after a confirmation. activeReceipts also counts receipts
// in progress, so passing the first test doesn't mean something is paid; the state decides that
// later and refuses with its reason.
QCoro::Task<> CloseShift::closeShift()
{
    QPointer<CloseShift> self(this);
    // A shift left part-way is finished even when no receipt is listed any more.
    if (m_state->activeReceipts() == 0 && m_state->unfinishedShift().isEmpty()) {
        showSnackBar(this, qtTrId("msg.NoData"));
        co_return;
    }
    if (m_state->busy())
        co_return;
    const QString title = qtTrId("app.CloseShift");
    const QString question = qtTrId("msg.DoYouWantCloseShift");
    const ConfirmDialog::Look look = ConfirmDialog::okCancel();
    const bool yes = co_await ConfirmDialog::ask(this, title, question, look);
    if (!self || !yes)
        co_return;
    // The empty string means that no other close is taken over.
    co_await runClose(QString());
}

// The question is taken by value because the coroutine outlives the signal's argument once it
// suspends. An empty line back from confirmTakeOver means no agreement, and nothing is closed;
// otherwise that line, not the question, goes to runClose.
QCoro::Task<> CloseShift::offerTakeOver(QString question)
{
    QPointer<CloseShift> self(this);
    const QString title = qtTrId("app.CloseShift");
    const QString line = co_await booksclaim::confirmTakeOver(this, m_state, title, question);
    if (!self || line.isEmpty())
        co_return;
    co_await runClose(line);
}

QCoro::Task<> CloseShift::runClose(QString takeOver)
{
    QPointer<CloseShift> self(this);
    QPointer<QDialog> wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
    // Set before the process starts, since it may emit message while it runs; those texts must
    // land in m_refusals, emptied of what an earlier attempt left.
    m_closing = true;
    m_refusals.clear();
    const CloseShiftState::CloseResult result = co_await m_state->doCloseShiftProcess(takeOver);
    // Comes before the test of self, so the progress dialog is closed even when the page went away
    // during the close.
    myAPI::closeProgressDialog(wait);
    if (!self)
        co_return;
    m_closing = false;
    // Takes the texts and empties the member in one step, so they are not shown again by a later
    // close.
    const QStringList refusals = std::exchange(m_refusals, QStringList());
    // Two results leave the page: the shift was closed, or it was settled elsewhere. With the
    // others the page stays, and stays silent if no reason was given.
    if (result != CloseShiftState::CloseResult::Closed && result != CloseShiftState::CloseResult::SettledElsewhere) {
        // A retry resumes where this stopped.
        if (refusals.isEmpty())
            co_return;
        // Several reasons go into one dialog with a blank line between them, so the user dismisses
        // them once.
        const QString said = refusals.join(QStringLiteral("\n\n"));
        const QString title = qtTrId("app.CloseShift");
        co_await Utils::showMessageDialog(this, said, title);
        co_return;
    }
    // A close that went through can still have left messages, such as a shift record whose reply
    // never came; they are shown before the page is left.
    for (const QString &text : refusals)
        showSnackBar(this, text);
    if (Navigator *nav = Navigator::of(this))
        nav->pop();
}
