/*
 * Runs a sale from opening to leaving by coordinating a context, a cart, a product list and an
 * order writer, and passes their signals on so that the screen can listen to one object. start()
 * loads settings, empties the cart, settles unfinished work and then reads the lists in sequence.
 * Read outcomes gather in m_reads, which decides what readWhatFailed() repeats and whether
 * blockedByReads() stops an order or a payment. saveOrder() holds the cart while it stores the
 * order, starts the kitchen tickets and empties the cart. The object may be deleted while a
 * coroutine is suspended, so members are used after a co_await only once a QPointer has been
 * tested.
 */
#include "TakeOrderState.h"

#include "PreviewReceiptDialogState.h"
#include "CounterSaleReceipt.h"
#include "SaleSupport.h"

#include "printing/PrintQueue.h"

#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

#include <memory>

using sale::OrderOutcome;
namespace reads = sale::reads;

// The cart is constructed from *m_context, so the context must exist before it. The four parts
// take this object as their QObject parent and are deleted with it.
TakeOrderState::TakeOrderState(QObject *parent)
    : QObject(parent), m_context(new SaleContext(this)), m_cart(new CartState(*m_context, this)),
      m_products(new SaleProducts(this)), m_writer(new OrderWriter(this))
{
    connect(m_context, &SaleContext::tableChanged, this, &TakeOrderState::tableChanged);
    connect(m_context, &SaleContext::personCountChanged, this, &TakeOrderState::personCountChanged);
    connect(m_context, &SaleContext::customerChanged, this, &TakeOrderState::customerChanged);
    connect(m_context, &SaleContext::customersChanged, this, &TakeOrderState::customersChanged);
    connect(m_context, &SaleContext::zoneChanged, this, &TakeOrderState::zoneChanged);
    connect(m_context, &SaleContext::orderTypesChanged, this, &TakeOrderState::orderTypesChanged);
    connect(m_context, &SaleContext::orderTableListChanged, this, &TakeOrderState::orderTableListChanged);

    connect(m_cart, &CartState::cartChanged, this, &TakeOrderState::cartChanged);
    connect(m_cart, &CartState::totalsChanged, this, &TakeOrderState::totalsChanged);
    connect(m_cart, &CartState::totalsStaleChanged, this, &TakeOrderState::totalsStaleChanged);
    connect(m_cart, &CartState::writeFailed, this, &TakeOrderState::writeFailed);
    connect(m_cart, &CartState::cartLoadFailed, this, &TakeOrderState::cartLoadFailed);
    // The flag is read when the signal arrives, so a change through saveEnableTTS() counts from
    // the next product on.
    connect(m_cart, &CartState::adding, this, [this](const QString &name) {
        if (m_enableTTS)
            emit speak(name);
    });
    // The second argument says whether to animate; it is true for exactly "Y" and false for any
    // other stored value.
    connect(m_cart, &CartState::added, this, [this](const QString &tileKey) {
        emit productAdded(tileKey, m_slideProduct == QLatin1String("Y"));
    });

    connect(m_products, &SaleProducts::productsChanged, this, &TakeOrderState::productsChanged);
    connect(m_products, &SaleProducts::productTypesChanged, this, &TakeOrderState::productTypesChanged);
    connect(m_products, &SaleProducts::remarksChanged, this, &TakeOrderState::remarksChanged);
    // Both sources report into the same ReadState, so a retry or a block does not need to know
    // which of them did the reading. Connected here, it is in place before start() issues the
    // first read.
    connect(m_context, &SaleContext::readTold, &m_reads, &ReadState::note);
    connect(m_products, &SaleProducts::readTold, &m_reads, &ReadState::note);

    connect(m_writer, &OrderWriter::unfinishedTold, this,
            [this](const NoticeText &told) { emit unfinishedHandled(told.text()); });
}

TakeOrderState::~TakeOrderState() = default;

// --- start

void TakeOrderState::readViewSettings()
{
    // Members are copies of the settings, so appSetting must be loaded first. The save methods
    // below update the copy along with the stored preference.
    m_showBarcodeInput = appSetting.showBarcodeInput;
    m_enableTTS = appSetting.enableTTS;
    m_slideProduct = appSetting.slideProduct;
    m_optionView = appSetting.optionView;
    m_layoutView = appSetting.layoutView;
    // Derived from the layout, not stored on its own: "HalfMenu" gives "Y", any other layout gives
    // "N". saveLayoutView() applies the same rule, and the two must stay in step.
    m_viewCart = m_layoutView == QLatin1String("HalfMenu") ? QStringLiteral("Y") : QStringLiteral("N");
    // The preference records that the hint was closed, hence the negation.
    m_showLongPressHint = !prefs::get(prefs::hasClosedTakeOrderLongPressHint);
}

QCoro::Task<void> TakeOrderState::start()
{
    // Taken before the first suspension. Each co_await below is followed by a test of it, because
    // the next statement uses members that are gone if the screen closed meanwhile.
    QPointer<TakeOrderState> self(this);
    // Both loads come before readViewSettings(), which would otherwise copy values from before the
    // load.
    appSetting.loadSystemConfig();
    appSetting.loadSaleConfig();
    readViewSettings();
    m_products->readSettings();
    emit hintChanged(m_showLongPressHint);
    emit viewChanged();
    m_context->readSettings();

    // A sale always starts with an empty cart.
    co_await m_cart->startEmpty();
    if (!self)
        co_return;

    // What a closed screen, app or crash left half stored is undone now.
    co_await undoUnfinished();
    if (!self)
        co_return;

    co_await m_context->loadPosID();
    if (!self)
        co_return;
    // The types are read ahead of the products because loadProduct() below is called with the
    // current product type.
    co_await m_products->loadTypes();
    if (!self)
        co_return;
    co_await loadBuffets();
    if (!self)
        co_return;
    co_await m_context->loadOrderTypes();
    if (!self)
        co_return;
    co_await m_context->loadTables();
    if (!self)
        co_return;
    co_await m_context->loadCustomer();
    if (!self)
        co_return;

    co_await m_products->loadProduct(m_products->productType(), QString());
    if (!self)
        co_return;
    // The cart is loaded after the buffets and the customer, since it is given the buffet list and
    // its totals use the customer's discount.
    co_await m_cart->loadSaleItem();
    if (!self)
        co_return;
    co_await m_context->loadOrderTable(m_context->zoneID(), m_context->orderShowTable());
    if (!self)
        co_return;
    co_await m_context->loadCustomerList();
    if (!self)
        co_return;
    co_await m_products->doGetRemarkList();
    if (!self)
        co_return;
    // Reached only when the object outlived the whole sequence. It does not mean that all was
    // read: a failed buffet read, for one, is just noted in m_reads and the sequence goes on.
    m_started = true;
    emit started();
}

// --- failed reads

QCoro::Task<void> TakeOrderState::loadBuffets()
{
    QPointer<TakeOrderState> self(this);
    const auto read = co_await myAPI::tryRead(myAPI::getBuffetList());
    if (!self)
        co_return;
    // Noted after a success as well as after a failure, so that the entry follows the latest
    // attempt. On failure the cart keeps the buffet list it had.
    m_reads.note(reads::Buffets, reads::told("sale.BuffetsNotRead", read.failure));
    if (read)
        m_cart->setBuffetList(*read.value);
}

// Maps a ReadState key back to the call that reads it; a key without a branch does nothing. The
// key is taken by value so that the coroutine holds its own copy across suspensions.
QCoro::Task<void> TakeOrderState::readOne(QString key)
{
    QPointer<TakeOrderState> self(this);
    if (key == reads::PosId) {
        co_await m_context->loadPosID();
    } else if (key == reads::ProductTypes) {
        co_await m_products->loadTypes();
    } else if (key == reads::Products) {
        co_await m_products->loadProductAgain();
    } else if (key == reads::Remarks) {
        co_await m_products->doGetRemarkList();
    } else if (key == reads::Buffets) {
        co_await loadBuffets();
    } else if (key == reads::OrderTypes) {
        co_await m_context->loadOrderTypes();
    } else if (key == reads::Tables) {
        co_await m_context->loadTables();
    } else if (key == reads::Customer) {
        // This branch goes on after its read, so self is tested before m_reads is touched. The
        // totals are recalculated only if the customer no longer counts as failed; otherwise they
        // stay as they were.
        co_await m_context->loadCustomer();
        // The totals take the discount now read.
        if (self && !m_reads.has(reads::Customer))
            m_cart->runSaleSummary();
    } else if (key == reads::Customers) {
        co_await m_context->loadCustomerList();
    } else if (key == reads::OrderTables) {
        co_await m_context->loadOrderTable(m_context->zoneID(), m_context->orderShowTable());
    }
}

QCoro::Task<> TakeOrderState::readWhatFailed()
{
    QPointer<TakeOrderState> self(this);
    // A copy of the keys, because the repeated reads note their outcome in m_reads while the loop
    // runs. A key that fails again is not retried in this pass.
    const QStringList failed = m_reads.keys();
    for (const QString &key : failed) {
        co_await readOne(key);
        if (!self)
            co_return;
    }
}

// Returns an empty string when nothing blocks, otherwise a heading followed by one line per failed
// read. With the customer and the POS id both unread, an order gets two lines (heading, customer),
// while paying gets three because the POS id counts only there. Tables matter only in POS mode.
QString TakeOrderState::blockedByReads(bool paying) const
{
    QStringList stops;
    if (m_reads.has(reads::Customer))
        stops << m_reads.failure(reads::Customer);
    if (m_context->isPosMode() && m_reads.has(reads::Tables))
        stops << m_reads.failure(reads::Tables);
    if (paying && m_reads.has(reads::PosId))
        stops << m_reads.failure(reads::PosId);
    if (stops.isEmpty())
        return {};
    return qtTrId("sale.ReadAgainFirst") + QLatin1Char('\n') + stops.join(QLatin1Char('\n'));
}

// --- the payment snapshot

CounterSaleInput TakeOrderState::counterSaleInput() const
{
    // Nothing in this method suspends, so the totals, lines and context copied below belong to the
    // same moment.
    const sale::SaleSummary &s = m_cart->summary();
    CounterSaleInput in;
    in.saleItemList = m_cart->saleItemList();
    in.buffetList = m_cart->buffetList();
    in.tableList = m_context->tableList();
    in.productAmount = s.productAmount;
    in.allowDiscountAmount = s.allowDiscountAmount;
    in.discountPercentValue = s.discountPercentValue;
    in.discountAmount = s.discountAmount;
    in.totalAfterDiscount = s.totalAfterDiscount;
    in.serviceAmount = s.serviceAmount;
    in.taxAmount = s.taxAmount;
    in.grandTotalValue = s.grandTotalValue;
    in.productAmountAfterServiceCharge = s.productAmountAfterServiceCharge;
    in.grandTotal = s.grandTotal;
    in.orderTypeID = m_context->orderTypeID();
    in.personCount = m_context->personCount();
    in.tableNo = m_context->tableNo();
    in.tableName = m_context->tableName();
    in.customerCode = m_context->customerCode();
    in.customerName = m_context->customerName();
    // With no customer record loaded, customerType and discountType keep the values a new
    // CounterSaleInput has.
    if (!m_context->customerInfo().isEmpty()) {
        in.customerType = m_context->customerInfo().first().customerType;
        in.discountType = m_context->customerInfo().first().discountType;
    }
    // As signed in and configured when Pay saves.
    in.userName = appSetting.userName;
    in.deviceID = m_context->deviceID();
    in.taxType = m_context->rates().taxType;
    in.taxRateText = m_context->rates().taxRateText;
    in.serviceChargeText = m_context->serviceChargeText();
    in.posCheckoutShowKds = appSetting.posCheckoutShowKds;
    return in;
}

// --- context changes that reprice the cart

QCoro::Task<void> TakeOrderState::saveCustomer(QString code, QString name)
{
    QPointer<TakeOrderState> self(this);
    // The customer must be set before the cart is loaded again, or the lines and totals would be
    // worked out for the previous one.
    co_await m_context->setCustomer(code, name);
    if (!self)
        co_return;
    co_await m_cart->loadSaleItem();
}

QCoro::Task<void> TakeOrderState::saveDefaultTable(QString recordId, QString name)
{
    // Setting the table does not suspend and no member is used after the load, so no QPointer is
    // needed here.
    m_context->setDefaultTable(recordId, name);
    co_await m_cart->loadSaleItem();
}

QCoro::Task<void> TakeOrderState::resetPreference()
{
    QPointer<TakeOrderState> self(this);
    co_await m_context->reset();
    if (!self)
        co_return;
    // The next totals use the default customer's discount.
    m_cart->runSaleSummary();
}

// Gives false both when the cart could not be cleared and when the object went away meanwhile. In
// the first case the table, customer and other context stay as they were, matching the lines still
// in the cart.
QCoro::Task<bool> TakeOrderState::clearCart()
{
    QPointer<TakeOrderState> self(this);
    const bool cleared = co_await m_cart->clear();
    if (!self || !cleared)
        co_return false;
    co_await resetPreference();
    co_return true;
}

QCoro::Task<void> TakeOrderState::leave()
{
    QPointer<TakeOrderState> self(this);
    // A counter sale given up (its Pay failed) must not stay on the counter
    // as a payable order: settled now, beyond this screen's life.
    CounterSaleReceipt::settleLeft();
    // Done even for an empty cart, unlike the emptying and the reset below, which run only when
    // there are lines.
    m_context->forgetStoredTable();
    if (m_cart->saleItemCount() > 0) {
        const myAPI::WriteResult r = co_await m_cart->empty();
        if (!self)
            co_return;
        // A failure is only logged and the reset still runs, so leaving is not held up; the next
        // start() begins by emptying the cart anyway.
        if (!r.ok())
            qDebug().noquote() << "cart not emptied on leaving";
        co_await resetPreference();
    }
}

// The counterpart of leave() for a cart that is to remain: neither the lines nor the context is
// reset, only the product type is forgotten.
void TakeOrderState::leaveKeepingCart()
{
    CounterSaleReceipt::settleLeft();
    m_products->forgetProductType();
}

// --- view preferences

void TakeOrderState::setViewCart(const QString &flag)
{
    m_viewCart = flag;
    // saveLayoutView() sets m_viewCart once more from the layout, so it ends as "Y" or "N"
    // whatever was passed: "Y" becomes "HalfMenu" and then "Y", anything else "FullMenu" and then
    // "N".
    saveLayoutView(flag == QLatin1String("Y") ? QStringLiteral("HalfMenu") : QStringLiteral("FullMenu"));
}

void TakeOrderState::saveLayoutView(const QString &layout)
{
    prefs::set(prefs::LayoutView, layout);
    // The members change before viewChanged is emitted, so that a listener reading them back gets
    // the new layout.
    m_layoutView = layout;
    m_viewCart = layout == QLatin1String("HalfMenu") ? QStringLiteral("Y") : QStringLiteral("N");
    emit viewChanged();
}

void TakeOrderState::saveOptionView(const QString &view)
{
    prefs::set(prefs::OptionView, view);
    m_optionView = view;
    emit viewChanged();
}

void TakeOrderState::saveSlideProduct(const QString &flag)
{
    prefs::set(prefs::SlideProduct, flag);
    m_slideProduct = flag;
    emit viewChanged();
}

void TakeOrderState::saveEnableTTS(bool on)
{
    prefs::set(prefs::EnableTTS, on);
    m_enableTTS = on;
    emit viewChanged();
}

void TakeOrderState::saveShowBarcodeInput(bool on)
{
    prefs::set(prefs::ShowBarcodeInput, on);
    m_showBarcodeInput = on;
    emit viewChanged();
}

void TakeOrderState::dismissLongPressHint()
{
    prefs::set(prefs::hasClosedTakeOrderLongPressHint, true);
    m_showLongPressHint = false;
    emit hintChanged(false);
}

void TakeOrderState::showLongPressHintAgain()
{
    // The key is removed rather than set to false, which returns the preference to its unset
    // state.
    prefs::remove(prefs::hasClosedTakeOrderLongPressHint);
    m_showLongPressHint = true;
    emit hintChanged(true);
}

// --- kitchen order

QCoro::Task<void> TakeOrderState::printOrder(QString orderNo, int departments)
{
    QPointer<TakeOrderState> self(this);
    // A copy, so the handlers set below are tied to this order and m_printPrompts stays unchanged
    // for the next one.
    PrintJobs::Prompts prompts = m_printPrompts;
    // The screen may be gone when a ticket ends: it is told only while here.
    const QString again = QLatin1Char(' ') + qtTrId("sale.PrintTicketAgain").arg(orderNo);
    // Shared by this coroutine and the handlers, since a handler may be called after the coroutine
    // has returned. It records whether any outcome was told; a mere notice does not count.
    auto toldAny = std::make_shared<bool>(false);
    prompts.told = [self, orderNo, again, toldAny](const QString &text, bool done) {
        *toldAny = true;
        // Only an unfinished ticket gets the advice on printing again appended.
        if (self)
            emit self->ticketTold(orderNo, done ? text : text + again, done);
    };
    prompts.notice = [self, orderNo](const QString &text) {
        if (self)
            emit self->ticketPrinting(orderNo, text);
    };
    prompts.sent = [self, orderNo, toldAny](const QString &text) {
        *toldAny = true;
        if (self)
            emit self->ticketSent(orderNo, text);
    };
    // Through the till's queue: each department's ticket is on disk before
    // the screen is freed, and its outcome is told till-wide.
    QList<PrintQueue::Department> kitchen;
    // Copied before the first co_await. saveOrder() starts this task without awaiting it, and a
    // QCoro task runs at once up to its first suspension, so the list is taken before the save
    // goes on.
    for (const OrderKdsModel &row : m_writer->orderKdsList())
        kitchen.append({row.departmentID, row.description});
    const PrintJobs::Result job = co_await PrintQueue::instance()->order(orderNo, kitchen, prompts);
    if (!self)
        co_return;
    // Nothing reached a printer (the service could not be read, no printing
    // here): said once, for the whole order.
    if (!*toldAny && !job.errorMessage.isEmpty())
        emit ticketTold(orderNo, qtTrId("sale.TicketsNotPrinted").arg(orderNo) + QLatin1Char(' ') + job.errorMessage + again,
                        false);
    // Sent after a failure too, with the number printed beside the number of departments, so a
    // listener can tell a partial result: 2 of 3 means one ticket is missing.
    emit ticketsFinished(orderNo, job.printed, departments);
}

QCoro::Task<void> TakeOrderState::undoUnfinished()
{
    QPointer<TakeOrderState> self(this);
    // Lives in the coroutine's frame across both calls below, and its notes are told only after
    // both have run.
    CounterSaleReceipt sales;
    co_await sales.undoUnfinished();
    if (!self)
        co_return;
    // Paid sales whose receipt dialog never closed: their orders close now.
    co_await sales.finishResets();
    if (!self)
        co_return;
    for (const QString &note : sales.notes)
        emit unfinishedHandled(note);
    // Table bills whose header is stored count as sales: finished now.
    const QList<NoticeText> bills = co_await PreviewReceiptDialogState::finishAllUnfinished();
    if (!self)
        co_return;
    for (const NoticeText &note : bills)
        emit unfinishedHandled(note.text());
    // The result is not used here, because saveOrder() settles again and refuses to store a new
    // order if that fails.
    co_await m_writer->settleUnfinishedOrders(true);
}

QCoro::Task<OrderOutcome> TakeOrderState::saveOrder()
{
    QPointer<TakeOrderState> self(this);
    OrderOutcome outcome;
    // Returns without finish(), which would release a cart this call never acquired and clear the
    // flag of the save still running.
    if (m_savingOrder) {
        outcome.status = OrderOutcome::Status::Busy;
        co_return outcome;
    }
    // Set before the first co_await, so a second tap is turned away even while the first is still
    // waiting for the cart.
    m_savingOrder = true;
    emit orderSavingChanged(true);
    co_await m_cart->acquire();
    if (!self)
        co_return outcome;

    // Each return below with the object still alive has to pass through here, or the cart stays
    // held and later saves answer Busy. It captures this, so self must be tested before it is
    // called after a suspension.
    auto finish = [this](OrderOutcome o) {
        m_cart->release();
        m_savingOrder = false;
        emit orderSavingChanged(false);
        return o;
    };

    // Checked only once the cart is held, since its lines and totals may have changed while
    // waiting for it.
    if (m_cart->saleItemCount() == 0) {
        outcome.status = OrderOutcome::Status::EmptyCart;
        outcome.message = qtTrId("msg.NoOrderData");
        co_return finish(outcome);
    }
    if (m_cart->totalsStale()) {
        outcome.status = OrderOutcome::Status::StaleTotals;
        outcome.message = qtTrId("sale.TotalsStale");
        co_return finish(outcome);
    }
    if (const QString stops = blockedByReads(false); !stops.isEmpty()) {
        outcome.status = OrderOutcome::Status::NotRead;
        outcome.message = stops;
        co_return finish(outcome);
    }

    try {
        emit orderStep(10);
        // An order an earlier save left half stored is settled first: it
        // must not stay open on its table, unprinted, to be billed.
        const bool cleared = co_await m_writer->settleUnfinishedOrders(true);
        if (!self)
            co_return outcome;
        // The message gives the writer's own reason when there is one, and otherwise says that the
        // service was not reached.
        if (!cleared)
            co_return finish(m_writer->failed(qtTrId("sale.OrderHeaderNotStored") + QLatin1Char(' ')
                                              + (m_writer->undoFailure().isEmpty() ? qtTrId("client.ServiceNotReached")
                                                                                   : m_writer->undoFailure())));

        // Header, lines and tables are all drafted before store() suspends and while the cart is
        // held, so they describe the same sale.
        const OrderHeaderModel header = OrderWriter::orderHeaderDraft(*m_context, m_cart->summary());
        const QList<OrderDetailModel> lines = OrderWriter::orderLinesDraft(m_cart->saleItemList());
        const QList<myAPI::TableList> tables = m_context->tableList();
        const OrderOutcome stored = co_await m_writer->store(header, lines, tables);
        if (!self)
            co_return outcome;
        outcome = stored;
        // Anything but Saved ends here with the cart untouched, so the user can try again with the
        // same lines.
        if (outcome.status != OrderOutcome::Status::Saved)
            co_return finish(outcome);
        emit orderStep(80);

        // The order is stored: from here on nothing undoes it. The tickets
        // leave now and tell their outcome when known; the save goes on.
        printOrder(outcome.orderNo, outcome.departments);
        emit orderStep(90);

        const myAPI::WriteResult emptied = co_await m_cart->empty();
        if (!self)
            co_return outcome;
        // The status stays Saved, as the order exists. cartKept tells the caller that the lines
        // are still in the cart, where saving again would order them twice.
        if (!emptied.ok()) {
            outcome.cartKept = true;
            outcome.message = qtTrId("sale.CartNotEmptied") + QLatin1Char(' ') + emptied.userMessage();
        }
        co_await resetPreference();
        if (!self)
            co_return outcome;
        // The cart is still held from acquire() at this point; it is released in finish(), after
        // the reload.
        co_await m_cart->reloadLocked();
        if (!self)
            co_return outcome;
        emit orderStep(100);
        co_return finish(outcome);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "order save:" << e.what();
        // The exception may arrive after the object has gone, so self is tested before m_writer
        // and finish() are used.
        if (!self)
            co_return outcome;
        co_return finish(m_writer->failed(myAPI::WriteResult::unreached(QString::fromUtf8(e.what())).userMessage()));
    }
}
