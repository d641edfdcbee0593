/*
 * Shows a table's bill at the side of the window and leads it through choosing the customer,
 * paying, storing, printing and closing. The state object holds the bill and does the work behind
 * it; its signals redraw the lines, notes, customer and totals here. doPay asks beginPay for leave
 * and then opens the payment dialog, whose callbacks return to onSaveReceipt or onCheckList. Once
 * a receipt is stored it is printed while ReceiptNoDialog shows its number, and accepting that
 * dialog emits saved and closes this one. An attempt that is declined, or whose payment dialog is
 * closed unpaid, is handed back with releasePay so that Pay works again.
 */
#include "PreviewReceiptDialog.h"
#include "shell/Money.h"
#include "shell/ScreenFit.h"

#include "CustomerDialog.h"
#include "Payment.h"
#include "PreviewReceiptDialogState.h"
#include "ReceiptNoDialog.h"
#include "ReceiptUpdate.h"

#include "shell/ProgressDialogs.h"
#include "shell/CheckOutPreviewTitle.h"
#include "shell/ConfirmDialog.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/RowsModel.h"
#include "shell/ReadAgainBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "shell/Utils.h"
#include "printing/PrintQuestion.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper limit in pixels for the maximum width, the first size and the placement; a narrower screen
// or window wins.
constexpr int kMaxWidth = 480;

// Rows count from 0 but are shown from 1, so row 0 starts with "1. ".
QString lineText(int row, const OrderGroupItemModel &l)
{
    return QString::number(row + 1) + QStringLiteral(". ")
           + mixChoice(l.productName, l.choiceValue1, l.choiceValue2, l.choiceValue3, l.optionName1, l.optionValue1,
                       l.optionName2, l.optionValue2, l.optionName3, l.optionValue3, l.optionName4, l.optionValue4,
                       l.optionName5, l.optionValue5, l.optionName6, l.optionValue6, l.remark);
}

// accessibleId is a translation id, not text. The name it gives holds until showAmount replaces it
// with caption and amount.
QLabel *amountLabel(QWidget *parent, const char *accessibleId)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAccessibleName(qtTrId(accessibleId));
    return l;
}

// A screen reader hears the row's caption with its amount, not the caption alone.
void showAmount(QLabel *amount, const QString &caption, const QString &text)
{
    amount->setText(text);
    // Trimmed because a caption can be empty: "" with "5.00" is read as "5.00", without a leading
    // space.
    amount->setAccessibleName((caption + QLatin1Char(' ') + text).trimmed());
}

} // namespace

PreviewReceiptDialog::PreviewReceiptDialog(QString tableNo, QString tableName, QString customerCode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PreviewReceiptDialog"));
    setModal(true);
    setWindowTitle(qtTrId("app.ReceiptPreview"));
    setAccessibleName(qtTrId("app.ReceiptPreview"));
    setMaximumWidth(kMaxWidth);
    // tableName is copied while the other two are moved, because the table label below still needs
    // it.
    m_state = new PreviewReceiptDialogState(std::move(tableNo), tableName, std::move(customerCode), this);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    QPointer<PreviewReceiptDialog> self(this);
    m_title = new CheckOutPreviewTitle(qtTrId("app.ReceiptPreview"), [self] { if (self) self->doPay(); },
                                       [self] { if (self) self->doClose(); }, this);
    col->addWidget(m_title);

    // The customer and the table.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("customerBand"));
    // The selector names this one frame because QLabel is a QFrame too: a plain QFrame rule would
    // also paint the labels inside the band.
    band->setStyleSheet(QStringLiteral("QFrame#customerBand { background: palette(midlight); }"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 4, 8, 4);
    m_customerButton = new QToolButton(band);
    m_customerButton->setObjectName(QStringLiteral("customerButton"));
    m_customerButton->setIcon(Icons::icon(QStringLiteral("person"), palette().color(QPalette::WindowText), 28));
    m_customerButton->setIconSize(QSize(28, 28));
    m_customerButton->setToolTip(qtTrId("app.ChooseCustomer"));
    m_customerButton->setAccessibleName(qtTrId("app.ChooseCustomer"));
    m_customerButton->setAutoRaise(true);
    connect(m_customerButton, &QToolButton::clicked, this, &PreviewReceiptDialog::showCustomerDialog);
    m_customer = new QLabel(band);
    m_customer->setObjectName(QStringLiteral("customerText"));
    m_customer->setAccessibleName(qtTrId("app.Customer"));
    auto *tableIcon = new QLabel(band);
    tableIcon->setPixmap(Icons::pixmap(QStringLiteral("sale_table"), palette().color(QPalette::WindowText), 24));
    tableIcon->setAccessibleName(qtTrId("app.Table"));
    auto *table = new QLabel(tableName, band);
    table->setObjectName(QStringLiteral("tableText"));
    table->setAccessibleName(qtTrId("app.Table"));
    bandRow->addWidget(m_customerButton);
    bandRow->addWidget(m_customer, 1);
    bandRow->addWidget(tableIcon);
    bandRow->addWidget(table);
    col->addWidget(band);
    // A bill that could not be read says why until it is read: nothing on it
    // is payable meanwhile.
    m_readAgain = new ReadAgainBar(this);
    col->addWidget(m_readAgain);

    // The bill lines.
    m_model = new RowsModel(
        4, [this] { return int(m_state->OrderGroupItem.size()); },
        [this](int row, int column, int role) -> QVariant {
            // Cells are read from the state's live list at each call and nothing is kept in the
            // model, so a change to the list must be followed by the reset that linesChanged
            // triggers.
            const OrderGroupItemModel &l = m_state->OrderGroupItem.at(row);
            // The flags may be read again after the lines: a line without its
            // flag yet counts as priced.
            const QString flag = row < m_state->buffet.size() ? m_state->buffet.at(row) : QStringLiteral("N");
            if (role == Qt::TextAlignmentRole)
                return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
            // Screen readers get the same text as the eye; other roles get an empty value, which
            // leaves the view its defaults.
            if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
                return {};
            switch (column) {
            case 0:
                return lineText(row, l);
            case 1:
                return l.qty;
            case 2:
                // Only flag "N" shows a price, worked out from quantity, order price and the six
                // option values. With any other flag the line shows a formatted 0, whatever its
                // price.
                return flag == QLatin1String("N")
                           ? TextFormat::calcTotalAmount(l.qty, TextFormat::calcMixPrice(
                                                                    l.orderPrice, l.optionValue1, l.optionValue2,
                                                                    l.optionValue3, l.optionValue4, l.optionValue5,
                                                                    l.optionValue6))
                           : TextFormat::numberFormat(QStringLiteral("0"));
            default:
                // The star marks a line whose discountAble is exactly "0"; an empty or any other
                // value gets a blank.
                return l.discountAble == QLatin1String("0") ? QStringLiteral("*") : QStringLiteral(" ");
            }
        },
        this);
    m_lines = new QTableView(this);
    m_lines->setObjectName(QStringLiteral("billLines"));
    m_lines->setAccessibleName(qtTrId("bill.Lines"));
    m_lines->setModel(m_model);
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setFocusPolicy(Qt::NoFocus);
    m_lines->setShowGrid(false);
    m_lines->setWordWrap(true);
    m_lines->horizontalHeader()->hide();
    m_lines->verticalHeader()->hide();
    // The text column takes the width the three narrow columns leave. Together with word wrap and
    // rows sized to their contents, a long product text grows downwards instead of being cut.
    m_lines->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_lines->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_lines->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    m_lines->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    col->addWidget(m_lines, 1);

    // Why the bill is what it is, for as long as it holds: orders paid or
    // being paid on another till, what a take-over found.
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("billNotes"));
    m_notes->setAccessibleName(qtTrId("bill.Notes"));
    m_notes->setWordWrap(true);
    // Without this the label would guess the format, and a note containing markup characters could
    // be drawn as rich text.
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setContentsMargins(12, 6, 12, 6);
    m_notes->setStyleSheet(QStringLiteral("QLabel#billNotes { background: palette(alternate-base); }"));
    m_notes->hide();
    col->addWidget(m_notes);

    // The totals.
    auto *footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("totals"));
    footer->setStyleSheet(QStringLiteral("QFrame#totals { background: palette(midlight); }"));
    auto *grid = new QGridLayout(footer);
    grid->setContentsMargins(12, 6, 12, 8);
    m_productAmount = amountLabel(footer, "app.ProductAmount");
    m_discountLabel = new QLabel(footer);
    m_discount = amountLabel(footer, "app.Discount");
    m_serviceLabel = new QLabel(footer);
    m_service = amountLabel(footer, "app.ServiceCharge");
    m_taxLabel = new QLabel(footer);
    m_total = amountLabel(footer, "app.TotalAmount");
    m_total->setObjectName(QStringLiteral("grandTotal"));
    QFont bold = m_total->font();
    bold.setBold(true);
    // A quarter larger than the normal label font: 10 points become 12.5.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    m_total->setFont(bold);
    m_taxLabel->setFont(bold);
    grid->addWidget(new QLabel(qtTrId("app.ProductAmount"), footer), 0, 0);
    grid->addWidget(m_productAmount, 0, 1);
    grid->addWidget(m_discountLabel, 1, 0);
    grid->addWidget(m_discount, 1, 1);
    grid->addWidget(m_serviceLabel, 2, 0);
    grid->addWidget(m_service, 2, 1);
    grid->addWidget(m_taxLabel, 3, 0);
    grid->addWidget(m_total, 3, 1);
    col->addWidget(footer);

    // These connections are made before the first load, which showEvent starts, so none of its
    // signals is missed.
    connect(m_state, &PreviewReceiptDialogState::linesChanged, this, [this] { m_model->reset(); });
    connect(m_state, &PreviewReceiptDialogState::standingNotesChanged, this, [this] {
        const QStringList &notes = m_state->standingNotes();
        m_notes->setText(notes.join(QLatin1Char('\n')));
        m_notes->setAccessibleDescription(m_notes->text());
        m_notes->setVisible(!notes.isEmpty());
    });
    connect(m_state, &PreviewReceiptDialogState::customerChanged, this, &PreviewReceiptDialog::refreshCustomer);
    connect(m_state, &PreviewReceiptDialogState::totalsChanged, this, &PreviewReceiptDialog::refreshTotals);
    // A load that starts while the dialog is hidden opens no progress dialog; the end of a load
    // closes m_loading in either case.
    connect(m_state, &PreviewReceiptDialogState::loadingChanged, this, [this](bool loading) {
        if (loading && isVisible())
            m_loading = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        else if (!loading)
            myAPI::closeProgressDialog(m_loading);
    });
    // A failed load redraws the totals as well, so that they turn to "?" when loaded() is false.
    connect(m_state, &PreviewReceiptDialogState::loadFailed, this, &PreviewReceiptDialog::refreshTotals);
    bindReadAgain(m_readAgain, m_state->reads());
    connect(m_state, &PreviewReceiptDialogState::customerChangeFailed, this,
            [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &PreviewReceiptDialogState::customerSelected, this, &PreviewReceiptDialog::customerSelected);
    connect(m_state, &PreviewReceiptDialogState::progress, this,
            [this](double percent) { Payment::progressStep(this, percent); });
    // A failed save ends the progress display here; a successful one ends it in onSaveReceipt.
    connect(m_state, &PreviewReceiptDialogState::saveFailed, this, [this](const QString &m) {
        Payment::progressDone();
        showSnackBar(this, m);
    });
    connect(m_state, &PreviewReceiptDialogState::unfinishedHandled, this,
            [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &PreviewReceiptDialogState::unfinishedFinished, this, &PreviewReceiptDialog::showFinished);
    connect(m_state, &PreviewReceiptDialogState::takeOverOffered, this, &PreviewReceiptDialog::askTakeOver);
    // The payment dialog lies over this one, so while it exists the message goes on it, where the
    // cashier can see it.
    connect(m_state, &PreviewReceiptDialogState::checkListFailed, this, [this](const QString &m) {
        showSnackBar(m_payment ? static_cast<QWidget *>(m_payment.data()) : this, m);
    });
    // Fills the labels once by hand, as no signal has come yet: the customer code is shown and
    // amounts not loaded appear as "?".
    refreshCustomer();
    refreshTotals();

    // Without a primary screen a size of 1024 by 768 is assumed. This is only the starting size;
    // placeAtRight replaces it on the first show unless it finds no visible area.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                           : QSize(1024, 768);
    resize(std::min(kMaxWidth, screen.width()), screen.height());
}

// Both texts are taken by value: the coroutine goes on after the signal that started it has
// returned, when references to its arguments could be dangling.
QCoro::Task<> PreviewReceiptDialog::askTakeOver(QString receiptNo, QString question)
{
    QPointer<PreviewReceiptDialog> self(this);
    // Asked once per receipt while this preview is open.
    if (m_askedTakeOver.contains(receiptNo))
        co_return;
    // Noted before the question is put, so the same offer arriving during the wait is dropped, and
    // so is one arriving after a No.
    m_askedTakeOver << receiptNo;
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("bill.TakeOverTitle"), question);
    if (!self || !yes)
        co_return;
    co_await m_state->takeOver(receiptNo);
}

void PreviewReceiptDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_placed)
        return;
    // Show events come again each time the dialog is shown; only the first one may place it and
    // load the bill.
    m_placed = true;
    placeAtRight();
    m_state->doInitial();
}

void PreviewReceiptDialog::placeAtRight()
{
    // At the right-hand side of the window it covers, its full height.
    const QRect area = screenfit::visibleArea(parentWidget() ? parentWidget() : static_cast<QWidget *>(this));
    if (area.isEmpty())
        return;
    const int w = std::min(kMaxWidth, area.width());
    // QRect::right() is the last pixel inside, hence the + 1. With an area from 0 that is 1280
    // wide, right() is 1279 and the width 480, so the dialog starts at 800 and ends flush with the
    // edge.
    setGeometry(area.right() + 1 - w, area.top(), w, area.height());
}

void PreviewReceiptDialog::keyPressEvent(QKeyEvent *e)
{
    // Escape is the Close button: the cart is emptied too.
    if (e->key() == Qt::Key_Escape) {
        // The key must not reach QDialog, which would reject at once and skip closeCart.
        e->accept();
        doClose();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PreviewReceiptDialog::refreshCustomer()
{
    m_customer->setText(TextFormat::mixCustomerName(m_state->customerCode, m_state->customerName));
}

void PreviewReceiptDialog::refreshTotals()
{
    const sale::SaleSummary &s = m_state->summary;
    // A bill not read has no totals yet: not known, never 0.00.
    const bool known = m_state->loaded();
    const auto amount = [known](const QString &text) { return known ? text : QStringLiteral("?"); };
    showAmount(m_productAmount, qtTrId("app.ProductAmount"), amount(s.productAmount.displayText()));
    m_discountLabel->setText(m_state->discountText);
    showAmount(m_discount, m_state->discountText, amount(s.discountAmount.displayText()));
    m_serviceLabel->setText(m_state->serviceText);
    showAmount(m_service, m_state->serviceText, amount(s.serviceAmount.displayText()));
    // The caption of the grand total comes from the tax text, or is the plain total caption when
    // that is empty. The next line reads it back from the label, so the spoken caption equals the
    // shown one.
    m_taxLabel->setText(m_state->taxText.isEmpty() ? qtTrId("app.TotalAmount") : m_state->taxText);
    showAmount(m_total, m_taxLabel->text(), amount(TextFormat::numberFormat(m_state->grandTotal)));
}

// Opens one customer dialog at a time, and none while a save runs, so the customer cannot be
// changed under a receipt being stored.
void PreviewReceiptDialog::showCustomerDialog()
{
    if (m_customerDialog || m_state->isSaving())
        return;
    m_customerDialog = new CustomerDialog(m_state->customerList, this);
    m_customerDialog->setAttribute(Qt::WA_DeleteOnClose);
    // The callback goes straight to the state and needs nothing of this dialog, so the state is
    // what it guards.
    QPointer<PreviewReceiptDialogState> state = m_state;
    connect(m_customerDialog, &CustomerDialog::customerPicked, this,
            [state](const QString &code, const QString &name) {
                if (state)
                    state->saveCustomer(code, name);
            });
    m_customerDialog->open();
}

// Each answer of beginPay either leads to openPayment or ends this tap with a message or in
// silence. The dialog may close during any of the waits, so self is checked before going on.
QCoro::Task<> PreviewReceiptDialog::doPay()
{
    QPointer<PreviewReceiptDialog> self(this);
    using Start = PreviewReceiptDialogState::PayStart;
    const Start start = co_await m_state->beginPay();
    if (!self)
        co_return;
    switch (start) {
    case Start::Busy:
        co_return;
    case Start::Open:
        openPayment();
        co_return;
    case Start::MoreThanOneCustomer:
        showSnackBar(this, m_state->payMessage);
        // The attempt is held for two seconds while the message stands, and only then is Pay given
        // back.
        co_await Utils::sleepMs(2000);
        if (self)
            m_state->releasePay();
        co_return;
    case Start::AskPosID: {
        const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Warning"), qtTrId("app.DoYouWantCreatePosID"));
        if (!self)
            co_return;
        // A No hands the attempt back, otherwise Pay would stay held with no payment open.
        if (!yes) {
            m_state->releasePay();
            co_return;
        }
        const bool created = co_await m_state->createPosID();
        if (!self)
            co_return;
        // Goes on with the same attempt: once the ID is created, payment opens without asking
        // beginPay again.
        if (created)
            openPayment();
        else
            showSnackBar(this, m_state->payMessage);
        co_return;
    }
    case Start::ConfirmPayAgain: {
        // A payment was stored at the other till of a receipt taken over
        // here: charging the guests again is asked for explicitly.
        const bool again = co_await ConfirmDialog::ask(
            this, qtTrId("bill.PayAgainTitle"), m_state->payMessage + QStringLiteral("\n\n") + qtTrId("bill.PayAgainQuestion"));
        if (!self || !again)
            co_return;
        // Starts over from beginPay instead of opening the payment directly, so the bill passes
        // its checks again with the confirmation noted.
        m_state->confirmPayAgain();
        co_await doPay();
        co_return;
    }
    case Start::NotAllowed:
    case Start::NothingToPay:
    case Start::Failed:
        if (!m_state->payMessage.isEmpty())
            showSnackBar(this, m_state->payMessage);
        co_return;
    }
}

// The callbacks only start the coroutines and do not wait for them; saving goes on by itself and
// reports through the state's signals.
void PreviewReceiptDialog::openPayment()
{
    QPointer<PreviewReceiptDialog> self(this);
    PaymentArgs args;
    args.mode = QStringLiteral("RECEIPT");
    args.amount = m_state->grandTotal;
    args.onSave = [self](const PaymentOutcome &payment) {
        if (self)
            self->onSaveReceipt(payment);
    };
    args.onCheckList = [self](const PaymentOutcome &payment) {
        if (self)
            self->onCheckList(payment);
    };
    m_payment = Payment::showPayment(std::move(args), this);
    // While a save runs, the attempt stays taken however the payment dialog ends; releasing it
    // then could let a second Pay start beside the save.
    connect(m_payment, &QDialog::finished, this, [self](int result) {
        // Closed without paying: Pay may be tapped again.
        if (self && result != QDialog::Accepted && !self->m_state->isSaving())
            self->m_state->releasePay();
    });
}

// Takes the payment by value, since it is used long after the callback that passed it has
// returned, up to the saved signal at the end.
QCoro::Task<> PreviewReceiptDialog::onSaveReceipt(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialog> self(this);
    const bool stored = co_await m_state->saveReceipt(payment);
    if (!self || !stored)
        co_return;   // a failure was shown by saveFailed; the bill stays open
    const QString receiptNo = m_state->receiptNo();
    printReceipt(receiptNo);   // beside the receipt dialog
    Payment::progressDone();
    // The receipt stored may be one an earlier Pay left unfinished: its own amounts.
    const BillHeaderModel &kept = m_state->savedHeader();
    const QString receivedText = Money::parseOrZero(kept.receiveAmount).displayText();
    const QString changeText = Money::parseOrZero(kept.changeAmount).displayText();
    const QStringList lines =
        ReceiptUpdate::receiptNoLines(receiptNo, m_state->savedPayWith(), receivedText, changeText);
    QPointer<PreviewReceiptDialogState> state = m_state;
    m_receiptDialog = new ReceiptNoDialog(lines, [self, state]() -> QCoro::Task<bool> {
        // The inner lambda captures nothing and gets both pointers as parameters, because
        // parameters are copied into the coroutine's frame. Captures stay in the lambda object,
        // which may be destroyed while clearSale is still waited for.
        return [](QPointer<PreviewReceiptDialog> self, QPointer<PreviewReceiptDialogState> state) -> QCoro::Task<bool> {
            // With the state gone there is no cart left to clear from here, so this counts as
            // done.
            if (!state)
                co_return true;
            const myAPI::WriteResult cleared = co_await state->clearSale();
            if (!cleared && self) {
                // The bill is stored; the cart must still go before the next one.
                showSnackBar(self, cleared.userMessage());
                co_return false;
            }
            co_return true;
        }(self, state);
    }, this);
    // Taken before clearSale runs, so that saved carries the order type this bill was stored with.
    const QString orderType = m_state->orderType;
    connect(m_receiptDialog, &QDialog::accepted, this, [self, payment, orderType] {
        if (!self)
            return;
        // Emitted before accept(), so listeners hear of the sale while this dialog is still open.
        emit self->saved(payment, orderType);
        self->accept();
    });
    m_receiptDialog->open();
}

// Stores and prints a check list while the payment goes on: neither dialog is closed and the
// attempt is not released. An empty number means nothing was stored, so nothing is printed.
QCoro::Task<> PreviewReceiptDialog::onCheckList(PaymentOutcome payment)
{
    QPointer<PreviewReceiptDialog> self(this);
    const QString no = co_await m_state->saveCheckList(payment);
    if (!self || no.isEmpty())
        co_return;
    co_await printCheckList(no);
}

// again is passed on to the state and is true for the reprint offered by showFinished. Without a
// printer no message appears, but receiptPrinted is still emitted with the result.
QCoro::Task<> PreviewReceiptDialog::printReceipt(QString receiptNo, bool again)
{
    QPointer<PreviewReceiptDialog> self(this);
    const PrintJobs::Prompts prompts = PrintQuestion::promptsOver(this);
    const ReceiptPrintResult result = co_await m_state->doPrintReceipt(receiptNo, prompts, again);
    if (!self)
        co_return;
    if (result.hadPrinter)
        showSnackBar(this, result.message, result.printed);   // blue only when the printer confirmed it
    emit receiptPrinted(result.printed);
}

QCoro::Task<> PreviewReceiptDialog::printCheckList(QString checkListNo)
{
    QPointer<PreviewReceiptDialog> self(this);
    const PrintJobs::Prompts prompts = PrintQuestion::promptsOver(this);
    const ReceiptPrintResult result = co_await m_state->doPrintCheckList(checkListNo, prompts);
    if (!self)
        co_return;
    // As with a failed check list, the message belongs on the payment dialog when there is one.
    // The signal below is sent with or without a printer.
    if (result.hadPrinter)
        showSnackBar(m_payment ? static_cast<QWidget *>(m_payment.data()) : this, result.message,
                     result.printed);
    emit checkListPrinted(result.printed);
}

// Keeps one such notice at a time by closing an earlier one first. It is opened without waiting,
// so the reprint hangs on the accepted signal and Close simply ends the notice.
void PreviewReceiptDialog::showFinished(const QString &receiptNo)
{
    // The cashier learns which receipt the earlier Pay became, and can print it.
    if (m_finished)
        m_finished->close();
    const ConfirmDialog::Look look{QStringLiteral("print"), DynamicThemeManager::instance().colors().primary,
                                   qtTrId("bill.Reprint"), qtTrId("app.Close")};
    auto *box = new ConfirmDialog(qtTrId("bill.BillFinishedTitle"), qtTrId("bill.BillFinished").arg(receiptNo), this,
                                  look);
    box->setObjectName(QStringLiteral("billFinished"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAccessibleName(qtTrId("bill.BillFinished").arg(receiptNo));
    // Wide enough that the receipt number stays on one line with its words.
    box->setMinimumWidth(std::min(420, std::max(280, width() - 40)));
    QPushButton *reprint = box->yesButton();
    reprint->setObjectName(QStringLiteral("reprint"));
    box->noButton()->setObjectName(QStringLiteral("close"));
    QPointer<PreviewReceiptDialog> self(this);
    // receiptNo is captured by value, because the button may be pressed long after the reference
    // passed in has ended.
    connect(box, &QDialog::accepted, this, [self, receiptNo] {
        if (self)
            self->printReceipt(receiptNo, true);
    });
    m_finished = box;
    box->open();
}

// Close and Escape both come here. Nothing happens during a save, and m_closing makes a second
// press during closeCart do nothing. The dialog is rejected only after closeCart has finished, so
// the caller does not go on while the cart is still being closed.
QCoro::Task<> PreviewReceiptDialog::doClose()
{
    if (m_closing || m_state->isSaving())
        co_return;
    m_closing = true;
    QPointer<PreviewReceiptDialog> self(this);
    co_await m_state->closeCart();
    if (!self)
        co_return;
    reject();
}
