/*
 * Builds the sale page and ties its widgets to a TakeOrderState, which holds the cart, the
 * products and the sale's context. Taps, menu entries and dialogs call into that state; its
 * signals come back to the refresh methods, which copy the current values into the widgets. The
 * same set of bars is arranged in two columns on a wide page and in one on a tall page. Saving,
 * paying and the lookups run as coroutines: they check after an await that the page still exists
 * before touching it, and busy flags keep a second save or payment from starting meanwhile.
 */
#include "TakeOrder.h"

#include "CartDeleteBand.h"
#include "CartTableModel.h"
#include "CounterSalePay.h"
#include "Payment.h"
#include "ReceiptNoDialog.h"
#include "CustomerDialog.h"
#include "OrderItemDialog.h"
#include "OrderTableDialog.h"
#include "PersonCountDialog.h"
#include "PressAndHold.h"
#include "ProductGridModel.h"
#include "ProductItemDialog.h"
#include "SaleSummary.h"

#include "documents/DocNumbers.h"
#include "shell/ProgressDialogs.h"
#include "client/SaleLookupApi.h"
#include "shell/AppSetting.h"
#include "shell/AudioPlay.h"
#include "shell/ConfirmDialog.h"
#include "shell/GeneralDialogTitle.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/QRScanPage.h"
#include "shell/ReadAgainBinding.h"
#include "shell/ScreenRegistry.h"
#include "shell/MyApp.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "shell/TtsHelper.h"
#include "shell/Utils.h"
#include "shell/DialogResult.h"
#include "printing/PrintQuestion.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QDebug>

#include <qcoro/qcorosignal.h>

namespace {

// Uses the drawn icon when a name is given and the glyph as text otherwise. The badges pass
// neither and set their icon themselves, since their text is the count. The tooltip doubles as the
// accessible name because an icon alone gives a screen reader nothing to say.
QToolButton *iconButton(QWidget *parent, const QString &icon, const QString &glyph, const QString &tooltip,
                        const QColor &color = Qt::white)
{
    auto *b = new QToolButton(parent);
    if (!icon.isEmpty())
        b->setIcon(Icons::icon(icon, color, 28));
    else
        b->setText(glyph);
    b->setIconSize(QSize(28, 28));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 18pt; padding: 4px; }"));
    return b;
}

QLabel *whiteLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

// Gives the highlight colour as "#rrggbb" text, ready to be put into a style sheet. The bars read
// it once while they are built.
QString primaryColor(const QWidget *w)
{
    return w->palette().color(QPalette::Highlight).name();
}

// A badge: an icon and its count; no number while the count is 0.
void setBadge(QToolButton *b, int count)
{
    b->setText(count == 0 ? QString() : QString::number(count));
}

QComboBox *whiteCombo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setAccessibleName(name);
    c->setToolTip(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumWidth(140);
    // The drop-down list is given its own black text: it would otherwise inherit white from the
    // box and be unreadable on a light background.
    c->setStyleSheet(QStringLiteral("QComboBox { color: white; background: transparent; border: none;"
                                    " font-size: 13pt; } QComboBox QAbstractItemView { color: black; }"
                                    " QComboBox::down-arrow { image: url(:/assets/icons/combo_arrow_white.svg); }"));
    return c;
}

} // namespace

TakeOrder::TakeOrder(QWidget *parent)
    : QWidget(parent), m_state(new TakeOrderState(this)), m_cartModel(new CartTableModel(this)),
      m_productModel(new ProductGridModel(this))
{
    setObjectName(QStringLiteral("TakeOrder"));
    m_state->setPrintPrompts(PrintQuestion::promptsOver(this));
    setAccessibleName(qtTrId("app.Sale"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The title row and the hint are made before the layout takes them in below. The hint's close
    // button also needs m_state, which the initializer list has already created.
    buildTitleRow();
    buildHint();
    col->addWidget(m_titleRow);
    // What could not be read, above all the rest, until read again.
    m_readAgainBar = bindReadAgain(m_state->reads(), this);
    col->addWidget(m_readAgainBar);
    col->addWidget(m_hint);
    // Parent of the bars built next. It gets no layout yet: the build methods only create the
    // bars, and applyLayout decides where they stand.
    m_body = new QWidget(this);
    col->addWidget(m_body, 1);
    buildTitleBar();
    buildCustomerBar();
    buildCart();
    buildFooter();
    buildProducts();
    buildBarcodeRow();
    // The screen the app's window is on (a till may have two): laid out for
    // another one first, the page would widen the window before it turns.
    QScreen *shownOn = MyApp::instance() ? MyApp::instance()->screen() : QGuiApplication::primaryScreen();
    const QSize screen = shownOn ? shownOn->availableSize() : QSize(1280, 800);
    // Needs the bars to be built already, because it ends in refreshView and updateTileSize, which
    // touch the cart, the footer, the camera button, the barcode row and the product grid.
    applyLayout(screen.width() > screen.height());

    connect(m_state, &TakeOrderState::cartChanged, this, &TakeOrder::refreshCart);
    connect(m_state, &TakeOrderState::totalsChanged, this, &TakeOrder::refreshTotals);
    connect(m_state, &TakeOrderState::totalsStaleChanged, this, &TakeOrder::refreshTotals);
    connect(m_state, &TakeOrderState::productsChanged, this, &TakeOrder::refreshProducts);
    connect(m_state, &TakeOrderState::productTypesChanged, this, &TakeOrder::refreshProducts);
    connect(m_state, &TakeOrderState::orderTypesChanged, this, &TakeOrder::refreshContext);
    connect(m_state, &TakeOrderState::tableChanged, this, &TakeOrder::refreshContext);
    connect(m_state, &TakeOrderState::personCountChanged, this, &TakeOrder::refreshContext);
    connect(m_state, &TakeOrderState::customerChanged, this, &TakeOrder::refreshContext);
    connect(m_state, &TakeOrderState::zoneChanged, this, &TakeOrder::refreshContext);
    connect(m_state, &TakeOrderState::viewChanged, this, &TakeOrder::refreshView);
    connect(m_state, &TakeOrderState::hintChanged, m_hint, &QWidget::setVisible);
    connect(m_state, &TakeOrderState::productAdded, this, &TakeOrder::flyToCart);
    connect(m_state, &TakeOrderState::writeFailed, this, [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &TakeOrderState::unfinishedHandled, this, [this](const QString &m) { showSnackBar(this, m); });
    // A kitchen ticket's outcome comes when its printer is done, whatever the
    // screen does by then: printed or sent in a bar. One that did not print
    // is the till's notice (PrintNoticeArea, with its own print again),
    // told on whatever screen is open until printed or dismissed.
    // Those passing bars keep to the product grid, clear of the cart and
    // its totals, and an order's tickets share one bar, each step taking
    // the place of the last; "printing" is no failure, so not red.
    const auto ticketBar = [this](const QString &orderNo, const QString &text, SnackTone tone) {
        showSnackBarIn(m_productView, text, tone, QStringLiteral("tickets-") + orderNo);
    };
    connect(m_state, &TakeOrderState::ticketPrinting, this,
            [ticketBar](const QString &orderNo, const QString &text) { ticketBar(orderNo, text, SnackTone::Passing); });
    connect(m_state, &TakeOrderState::ticketTold, this,
            [ticketBar](const QString &orderNo, const QString &text, bool done) {
                if (done)
                    ticketBar(orderNo, text, SnackTone::Success);
            });
    connect(m_state, &TakeOrderState::ticketSent, this,
            [ticketBar](const QString &orderNo, const QString &text) { ticketBar(orderNo, text, SnackTone::Passing); });
    connect(m_state, &TakeOrderState::cartLoadFailed, this, [this](const QString &m) { showSnackBar(this, m); });
    // Speech starts with the first name spoken, not with the screen.
    auto *tts = new TtsHelper(this);
    // Shared so that the lambda can change it although its captures are const. While init()
    // returns false, it is tried again at the next text to be spoken.
    auto ready = std::make_shared<bool>(false);
    connect(m_state, &TakeOrderState::speak, this, [tts, ready](const QString &text) {
        if (!*ready)
            *ready = tts->init();
        tts->speakText(text);
    });
    // The title and the buttons are first drawn below, before start() has run; mode and rights are
    // read again here once the state says it has started.
    connect(m_state, &TakeOrderState::started, this, [this] {
        refreshTitle();
        refreshView();
    });
    refreshTitle();
    refreshView();
    // Comes last so that the connections above are in place for whatever the start signals.
    m_state->start();
}

TakeOrder::~TakeOrder() = default;

// --- building

void TakeOrder::buildTitleRow()
{
    m_titleRow = new QWidget(this);
    m_titleRow->setAutoFillBackground(true);
    m_titleRow->setStyleSheet(QStringLiteral("background: %1;").arg(primaryColor(this)));
    auto *row = new QHBoxLayout(m_titleRow);
    row->setContentsMargins(4, 2, 4, 2);
    m_backButton = iconButton(m_titleRow, QStringLiteral("arrow_back"), {}, qtTrId("shell.Back"));
    // Held: leave without touching the cart, starting with every product next time.
    auto *hold = new QTimer(m_backButton);
    // The press starts this timer and the release decides. Let go after 300 ms, the button finds
    // the timer still running, stops it and goes back the normal way. Held past 600 ms, the timer
    // has already closed the page, so the click that follows the release finds it inactive and
    // does nothing.
    hold->setSingleShot(true);
    hold->setInterval(600);
    connect(m_backButton, &QToolButton::pressed, hold, qOverload<>(&QTimer::start));
    connect(hold, &QTimer::timeout, this, [this] {
        m_state->leaveKeepingCart();
        emit closeRequested();
        closeRoute(this);
    });
    connect(m_backButton, &QToolButton::clicked, this, [this, hold] {
        if (!hold->isActive())
            return;  // the hold already closed the screen
        hold->stop();
        goBack();
    });
    m_title = new QLabel(m_titleRow);
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 16pt;"));
    m_orderButton = iconButton(m_titleRow, QStringLiteral("receipt"), {}, qtTrId("app.Order"));
    m_orderButton->setObjectName(QStringLiteral("OrderButton"));
    connect(m_orderButton, &QToolButton::clicked, this, [this] { doSaveOrder(); });
    m_payButton = iconButton(m_titleRow, QStringLiteral("payments"), {}, qtTrId("app.Pay"));
    m_payButton->setObjectName(QStringLiteral("PayButton"));
    connect(m_payButton, &QToolButton::clicked, this, [this] { doPay(); });
    m_cameraButton = iconButton(m_titleRow, QStringLiteral("qr_code"), {}, qtTrId("app.ScanBarCode"));
    connect(m_cameraButton, &QToolButton::clicked, this, [this] { scanBarcode(); });
    m_menuButton = iconButton(m_titleRow, {}, QStringLiteral("⋮"), qtTrId("app.Menu"));
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        // Built anew for each opening, because some labels and entries depend on the current mode
        // and settings; the menu deletes itself when it closes.
        QMenu *menu = buildOptionMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });
    row->addWidget(m_backButton);
    row->addWidget(m_title, 1);
    row->addWidget(m_orderButton);
    row->addWidget(m_payButton);
    row->addWidget(m_cameraButton);
    row->addWidget(m_menuButton);
}

void TakeOrder::buildHint()
{
    m_hint = new QFrame(this);
    m_hint->setStyleSheet(QStringLiteral("QFrame { background: #FFF59D; } QLabel { color: black; font-size: 12pt; }"));
    auto *row = new QHBoxLayout(m_hint);
    row->setContentsMargins(8, 2, 4, 2);
    // The bulb is drawn: the shop's fonts have no emoji.
    auto *bulb = new QLabel(m_hint);
    bulb->setPixmap(Icons::pixmap(QStringLiteral("sale_bulb"), QColor(0xF5, 0x7F, 0x17), 20));
    auto *text = new QLabel(qtTrId("app.LongPressHint"), m_hint);
    text->setWordWrap(true);
    auto *close = iconButton(m_hint, QStringLiteral("close"), {}, qtTrId("app.Close"), Qt::black);
    connect(close, &QToolButton::clicked, m_state, &TakeOrderState::dismissLongPressHint);
    row->addWidget(bulb);
    row->addWidget(text, 1);
    row->addWidget(close);
    // Starts hidden; the state's hintChanged signal and refreshView decide later whether it is
    // shown.
    m_hint->setVisible(false);
}

void TakeOrder::buildTitleBar()
{
    m_titleBar = new QWidget(m_body);
    m_titleBar->setAutoFillBackground(true);
    m_titleBar->setStyleSheet(QStringLiteral("background: %1;").arg(
        palette().color(QPalette::Highlight).darker(115).name()));
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, m_titleBar);
    row->setContentsMargins(8, 2, 8, 2);
    m_orderTypeBox = whiteCombo(m_titleBar, qtTrId("sale.OrderType"));
    // textActivated comes from a choice by the user and not from setCurrentText, so refilling the
    // box in refreshContext does not write the order type back.
    connect(m_orderTypeBox, &QComboBox::textActivated, m_state->context(), &SaleContext::setOrderTypeValue);
    m_tableButton = iconButton(m_titleBar, QStringLiteral("sale_table"), {}, qtTrId("app.Table"));
    connect(m_tableButton, &QToolButton::clicked, this, [this] { showOrderTableDialog(); });
    m_tableName = whiteLabel({}, m_titleBar);
    m_tableName->setObjectName(QStringLiteral("TableName"));
    m_tableName->setWordWrap(true);  // a long name takes two lines rather than the strip's width
    m_tableName->setAccessibleName(qtTrId("app.Table"));
    m_personBadge = iconButton(m_titleBar, {}, {}, qtTrId("app.NumberPeople"));
    m_personBadge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_personBadge->setIcon(Icons::icon(QStringLiteral("sale_people"), Qt::white, 28));
    connect(m_personBadge, &QToolButton::clicked, this, &TakeOrder::showPersonCountDialog);
    m_cartBadge = iconButton(m_titleBar, {}, {}, qtTrId("sale.Cart"));
    m_cartBadge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cartBadge->setIcon(Icons::icon(QStringLiteral("sale_cart"), Qt::white, 28));
    connect(m_cartBadge, &QToolButton::clicked, this, [this] {
        // Flips between "N" and "Y". This matters in the narrow layout, since refreshView shows
        // the cart on a wide page whatever the value is.
        m_state->setViewCart(m_state->viewCart() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    // The table and the badges keep together; on a narrow screen they go
    // under the order type rather than cut it or the table's name.
    m_titleGroup = new QWidget(m_titleBar);
    // The group has its own layout, so turning the bar's direction in fitTitleBar moves the table
    // and the badges as one block.
    auto *group = new QHBoxLayout(m_titleGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(4);
    group->addWidget(m_tableButton);
    group->addWidget(m_tableName);
    group->addWidget(m_personBadge);
    group->addWidget(m_cartBadge);
    m_titleBarLayout = row;
    row->addWidget(m_orderTypeBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_titleGroup, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void TakeOrder::fitTitleBar()
{
    // Adds up the widths the two parts ask for, not those they have now, so the answer does not
    // depend on the present direction. With 200 for the order type, 6 of spacing, 300 for the
    // group and 16 of margins, 522 is needed: a page 480 wide stacks them, one 600 wide keeps them
    // side by side.
    const QMargins m = m_titleBarLayout->contentsMargins();
    const int need = m_orderTypeBox->sizeHint().width() + m_titleBarLayout->spacing()
                     + m_titleGroup->sizeHint().width() + m.left() + m.right();
    const auto direction = need > width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Set only on a change, so that an ordinary resize does not force another layout pass.
    if (m_titleBarLayout->direction() != direction)
        m_titleBarLayout->setDirection(direction);
}

void TakeOrder::buildCustomerBar()
{
    m_customerBar = new QWidget(m_body);
    m_customerBar->setAutoFillBackground(true);
    m_customerBar->setStyleSheet(QStringLiteral("background: %1; border-top-left-radius: 10px;"
                                                " border-top-right-radius: 10px;").arg(primaryColor(this)));
    auto *row = new QHBoxLayout(m_customerBar);
    row->setContentsMargins(6, 2, 6, 2);
    m_customerButton = iconButton(m_customerBar, QStringLiteral("sale_person"), {}, qtTrId("app.Customer"));
    m_customerButton->setIcon(Icons::icon(QStringLiteral("sale_person"), Qt::white, 28));
    connect(m_customerButton, &QToolButton::clicked, this, &TakeOrder::showCustomerDialog);
    m_customerText = whiteLabel({}, m_customerBar);
    m_customerText->setAccessibleName(qtTrId("app.Customer"));
    m_zoneText = whiteLabel({}, m_customerBar);
    m_zoneText->setAccessibleName(qtTrId("app.Zone"));
    row->addWidget(m_customerButton);
    row->addWidget(m_customerText, 1);
    row->addWidget(m_zoneText);
}

void TakeOrder::buildCart()
{
    m_cartView = new QTableView(m_body);
    m_cartView->setObjectName(QStringLiteral("CartView"));
    m_cartView->setAccessibleName(qtTrId("sale.Cart"));
    m_cartView->setModel(m_cartModel);
    m_cartView->horizontalHeader()->hide();
    m_cartView->verticalHeader()->hide();
    m_cartView->setShowGrid(false);
    m_cartView->setWordWrap(true);
    m_cartView->setSelectionMode(QAbstractItemView::NoSelection);
    m_cartView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cartView->setAlternatingRowColors(true);
    auto *h = m_cartView->horizontalHeader();
    // The description takes the width left over and wraps, while the number, quantity, amount and
    // remove columns keep the width of their content. Row heights follow the content too, so a
    // wrapped description is shown in full.
    h->setSectionResizeMode(CartTableModel::Description, QHeaderView::Stretch);
    for (int c : {int(CartTableModel::Number), int(CartTableModel::Quantity), int(CartTableModel::Amount),
                  int(CartTableModel::Remove)})
        h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_cartView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_deleteBand = new CartDeleteBand(m_cartView, [this](int row) { deleteCartLine(row); });
    // A click in the remove column opens the delete band for that row instead of deleting at once;
    // the callback handed to the band above is what leads to deleteCartLine. A click in another
    // column opens the line for editing.
    connect(m_cartView, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == CartTableModel::Remove)
            m_deleteBand->show(i.row());
        else
            tapCartLine(i.row());
    });
}

void TakeOrder::buildFooter()
{
    m_footer = new QWidget(m_body);
    m_footer->setObjectName(QStringLiteral("TotalsFooter"));
    auto *grid = new QGridLayout(m_footer);
    grid->setContentsMargins(10, 4, 10, 4);
    grid->setVerticalSpacing(2);
    // An amount always gets the room it needs; a caption that has too
    // little wraps at its blanks, so the tax amount in it stays whole.
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(8);
    // The rows are product amount, discount, service charge, and last the tax caption beside the
    // grand total. refreshTotals fills them by the same indexes, so the two must change together.
    for (int i = 0; i < 4; ++i) {
        m_footerLabels[i] = new QLabel(m_footer);
        m_footerLabels[i]->setWordWrap(true);
        m_footerAmounts[i] = new QLabel(QStringLiteral("0.00"), m_footer);
        m_footerAmounts[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footerAmounts[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        grid->addWidget(m_footerLabels[i], i, 0);
        grid->addWidget(m_footerAmounts[i], i, 1);
    }
    // The total is large; its caption (which holds the tax) stays a size
    // down, so both fit the cart's column.
    QFont big = m_footerAmounts[3]->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_footerAmounts[3]->setFont(big);
    QFont caption = m_footerLabels[3]->font();
    caption.setPointSize(caption.pointSize() + 1);
    caption.setBold(true);
    m_footerLabels[3]->setFont(caption);
    m_footerAmounts[3]->setObjectName(QStringLiteral("GrandTotal"));
    m_footerLabels[3]->setObjectName(QStringLiteral("TaxCaption"));
    // Fills the captions right away. It also writes the cart badge, so buildTitleBar must have run
    // before this method.
    refreshTotals();
}

void TakeOrder::buildProducts()
{
    m_productBar = new QWidget(m_body);
    m_productBar->setAutoFillBackground(true);
    m_productBar->setStyleSheet(QStringLiteral("background: %1;").arg(primaryColor(this)));
    auto *row = new QHBoxLayout(m_productBar);
    row->setContentsMargins(8, 2, 8, 2);
    m_productTypeBox = whiteCombo(m_productBar, qtTrId("sale.ProductType"));
    connect(m_productTypeBox, &QComboBox::textActivated, this, [this](const QString &label) {
        // The returned task is not awaited: a QCoro task starts at once and runs on by itself
        // after its handle is dropped. The new products arrive later through productsChanged.
        m_state->products()->setProductTypeValue(label);
    });
    m_searchField = new QLineEdit(m_productBar);
    m_searchField->setPlaceholderText(qtTrId("app.Search"));
    m_searchField->setAccessibleName(qtTrId("app.Search"));
    m_searchField->setStyleSheet(QStringLiteral("color: white; font-size: 16px; border: none;"
                                                " border-bottom: 1px solid white;"));
    m_searchField->setVisible(false);
    // textEdited reports typing and not changes made by code, so clearing the field on closing the
    // search does not start another search.
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_state->products()->onSearch(m_state->products()->productTypeDesc(), t);
    });
    m_searchButton = iconButton(m_productBar, QStringLiteral("sale_search"), {}, qtTrId("app.Search"));
    m_closeSearchButton = iconButton(m_productBar, QStringLiteral("close"), {}, qtTrId("app.Close"));
    m_closeSearchButton->setVisible(false);
    // The type box and the search field take turns in the same strip; closing the search reverses
    // each of these steps.
    connect(m_searchButton, &QToolButton::clicked, this, [this] {
        m_productTypeBox->setVisible(false);
        m_searchButton->setVisible(false);
        m_searchField->setVisible(true);
        m_closeSearchButton->setVisible(true);
        m_searchField->setFocus();
    });
    connect(m_closeSearchButton, &QToolButton::clicked, this, [this] {
        m_searchField->clear();
        m_searchField->setVisible(false);
        m_closeSearchButton->setVisible(false);
        m_productTypeBox->setVisible(true);
        m_searchButton->setVisible(true);
        // Brings back the products of the type chosen before the search. The label is passed here,
        // and onClear turns it into the filter code.
        m_state->products()->onClear(m_state->products()->productTypeDesc(), QString());
    });
    row->addWidget(m_productTypeBox);
    row->addWidget(m_searchField, 1);
    row->addStretch(0);
    row->addWidget(m_searchButton);
    row->addWidget(m_closeSearchButton);

    m_productView = new QListView(m_body);
    m_productView->setObjectName(QStringLiteral("ProductView"));
    m_productView->setAccessibleName(qtTrId("sale.Products"));
    m_productView->setModel(m_productModel);
    // Tiles share one size, which lets the view lay them out without measuring each item; long
    // product lists stay quick to show.
    m_productView->setUniformItemSizes(true);
    m_productView->setResizeMode(QListView::Adjust);
    m_productView->setMovement(QListView::Static);
    m_productView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_productView->setSelectionMode(QAbstractItemView::NoSelection);
    m_productView->setWordWrap(false);
    m_productView->setTextElideMode(Qt::ElideRight);
    connect(m_productView, &QListView::clicked, this, [this](const QModelIndex &i) { tapProduct(i.row()); });
    // A second tap soon after the first arrives as a double click, and the
    // view then sends no click for it: it is a tap all the same.
    connect(m_productView, &QListView::doubleClicked, this, [this](const QModelIndex &i) { tapProduct(i.row()); });
    // Watches the viewport and not the page, because the grid's width can also change while the
    // page keeps its size, for instance when the layout turns or a scroll bar appears.
    m_productView->viewport()->installEventFilter(this);
    // A tile held (a finger or the mouse) or right-clicked opens its
    // favourites menu; the release after a hold is no tap.
    auto *gestures = new PressAndHold(m_productView);
    connect(gestures, &PressAndHold::held, this, [this](const QPoint &pos) {
        const QModelIndex i = m_productView->indexAt(pos);
        // A hold on the empty part of the grid has no product, so no menu opens.
        if (!i.isValid())
            return;
        favouritesMenu(i.row())->popup(m_productView->viewport()->mapToGlobal(pos));
    });
}

QMenu *TakeOrder::favouritesMenu(int row)
{
    const myAPI::Product p = m_productModel->product(row);
    // Any flag other than "0" counts as a favourite. The action then sends the opposite: "0" to
    // remove the product, "1" to add it.
    const bool isFavourite = p.favorites != QLatin1String("0");
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("favouritesMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *a = menu->addAction(isFavourite ? qtTrId("app.RemoveFromFavorites") : qtTrId("app.AddToFavorites"));
    connect(a, &QAction::triggered, this, [this, row, p, isFavourite] {
        const QString flag = isFavourite ? QStringLiteral("0") : QStringLiteral("1");
        // The tile is changed first, so the cashier sees the effect without waiting for the
        // service.
        m_productModel->setFavorites(row, flag);
        // The values go in as parameters, which are copied into the coroutine's frame. Captures
        // would live in the temporary closure, which is gone once the call returns, while the
        // coroutine may still be waiting.
        [](QString f, QString code) -> QCoro::Task<void> {
            const myAPI::WriteResult r = co_await myAPI::updateFavor(f, code);
            Q_UNUSED(r);
        }(flag, p.productCode);
    });
    return menu;
}

void TakeOrder::buildBarcodeRow()
{
    m_barcodeRow = new QWidget(m_body);
    auto *row = new QHBoxLayout(m_barcodeRow);
    row->setContentsMargins(8, 2, 8, 2);
    m_barcodeField = new QLineEdit(m_barcodeRow);
    m_barcodeField->setPlaceholderText(qtTrId("app.BarCode"));
    m_barcodeField->setAccessibleName(qtTrId("app.BarCode"));
    auto *camera = iconButton(m_barcodeRow, QStringLiteral("qr_code"), {}, qtTrId("app.ScanBarCode"),
                              palette().color(QPalette::Text));
    auto *check = iconButton(m_barcodeRow, QStringLiteral("check"), {}, qtTrId("app.Add"),
                             palette().color(QPalette::Text));
    connect(camera, &QToolButton::clicked, this, [this] { scanBarcode(); });
    // Shared by the check button and the Return key. The field is emptied before the lookup
    // starts, so the next code can be typed or scanned without waiting for the answer; blank input
    // is dropped here.
    auto take = [this] {
        const QString code = m_barcodeField->text().trimmed();
        if (code.isEmpty())
            return;
        m_barcodeField->clear();
        doGetBarCode(code);
    };
    connect(check, &QToolButton::clicked, this, take);
    connect(m_barcodeField, &QLineEdit::returnPressed, this, take);
    row->addWidget(m_barcodeField, 1);
    row->addWidget(camera);
    row->addWidget(check);
}

void TakeOrder::applyLayout(bool wide)
{
    m_wide = wide;
    // Swiping a cart line to delete it is offered only in the narrow layout.
    m_deleteBand->setSwipeDeletes(!wide);
    // A widget holds one layout at a time, so the old one must go before another can be set.
    // Deleting it does not delete the bars: they are owned by their parent widgets and are taken
    // over by the new layout.
    delete m_body->layout();
    if (wide) {
        auto *col = new QVBoxLayout(m_body);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(m_titleBar);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *left = new QVBoxLayout;
        left->setSpacing(0);
        left->addWidget(m_productBar);
        left->addWidget(m_productView, 1);
        left->addWidget(m_barcodeRow);
        auto *right = new QVBoxLayout;
        right->setSpacing(0);
        right->addWidget(m_customerBar);
        right->addWidget(m_cartView, 1);
        right->addWidget(m_footer);
        auto *rightBox = new QWidget(m_body);
        rightBox->setObjectName(QStringLiteral("CartColumn"));
        rightBox->setFixedWidth(400);
        // Setting the layout makes the customer bar, the cart and the footer children of this box.
        // That is how the cleanup below tells the column in use from an old one: the one in use is
        // an ancestor of m_cartView.
        rightBox->setLayout(right);
        row->addLayout(left, 1);
        row->addWidget(rightBox);
        col->addLayout(row, 1);
        // Lifts the limit of 160 that the narrow layout sets; without this the cart would stay
        // short after the page turns wide.
        m_cartView->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        auto *col = new QVBoxLayout(m_body);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(m_titleBar);
        col->addWidget(m_customerBar);
        col->addWidget(m_cartView);
        col->addWidget(m_footer);
        col->addWidget(m_productBar);
        col->addWidget(m_productView, 1);
        col->addWidget(m_barcodeRow);
        // Keeps a long cart from pushing the product grid off a tall page; further lines are
        // reached by scrolling.
        m_cartView->setMaximumHeight(160);
    }
    // The old right column, if any, goes once its children have moved.
    for (QWidget *w : m_body->findChildren<QWidget *>(QStringLiteral("CartColumn"), Qt::FindDirectChildrenOnly))
        if (!w->isAncestorOf(m_cartView))
            w->deleteLater();
    refreshView();
    updateTileSize();
}

void TakeOrder::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Width must exceed height, so a square page counts as narrow. The bars are rearranged only
    // when this answer changes: going from 1280x800 to 1000x800 just refits the tiles and the
    // title bar.
    const bool wide = e->size().width() > e->size().height();
    if (wide != m_wide)
        applyLayout(wide);
    updateTileSize();
    fitTitleBar();
}

bool TakeOrder::eventFilter(QObject *watched, QEvent *event)
{
    // Tiles follow the width the grid really has.
    if (watched == m_productView->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &TakeOrder::updateTileSize, Qt::QueuedConnection);
    // The event is passed on, so the view still handles its own resize. The tile update was queued
    // and runs after that, not in the middle of the view's layout work.
    return QWidget::eventFilter(watched, event);
}

void TakeOrder::updateTileSize()
{
    const QString deviceClass = m_wide ? QStringLiteral("Desktop") : QStringLiteral("Mobile");
    // The largest side a tile may have, chosen from the window's width; the steps below shrink it
    // until whole columns fill the grid.
    const double largest = ProductGridModel::productImageSize(deviceClass, window()->width());
    // The scroll bar's room is always kept, so that its coming and going
    // does not change the tiles.
    const int available = std::max(1, m_productView->contentsRect().width()
                                          - m_productView->verticalScrollBar()->sizeHint().width() - 2);
    if (m_state->optionView() == QLatin1String("ListView")) {
        m_productView->setViewMode(QListView::ListMode);
        // An empty size turns the fixed grid off; otherwise the list rows would keep the square
        // cells of the tile view.
        m_productView->setGridSize(QSize());
        m_productView->setIconSize(QSize(56, 56));
        m_productModel->setPictureSize(QSize(56, 56));
        m_productView->setSpacing(2);
        return;
    }
    // Rounding up gives enough columns for tiles no larger than allowed. With 1000 available and a
    // largest side of 200, 1000 / 201 rounds up to 5 columns, and the side becomes (1000 - 4) / 5
    // - 1 = 198. The lower bounds keep at least one column and a side of 40 when the grid is still
    // tiny, as before the first layout.
    const int columns = std::max(1, int(std::ceil(available / (largest + 1))));
    const int side = std::max(40, (available - (columns - 1)) / columns - 1);
    m_productView->setViewMode(QListView::IconMode);
    m_productView->setSpacing(0);
    // The picture is shorter than the tile by 28, which leaves room for the text under it. The
    // model is given the same size below, so that its pictures and the view's icon area agree.
    m_productView->setIconSize(QSize(side - 4, side - 28));
    m_productView->setGridSize(QSize(side, side));
    m_productModel->setPictureSize(QSize(side - 4, side - 28));
}

// --- refresh

void TakeOrder::refreshTitle()
{
    m_title->setText(TextFormat::saleModeTitle(m_state->context()->saleMode()));
    // The Order button follows the user's right, while the Pay button follows the mode alone. A
    // cashier without the receipt right still sees it in that mode and is told why by doPay.
    m_orderButton->setVisible(m_state->context()->accessOrder());
    m_payButton->setVisible(m_state->context()->isPosMode());
}

void TakeOrder::refreshContext()
{
    const SaleContext &c = *m_state->context();
    // Emptying and refilling the box changes its current entry several times; the blocker keeps
    // those steps from being reported as changes.
    const QSignalBlocker block(m_orderTypeBox);
    m_orderTypeBox->clear();
    for (const auto &t : c.orderTypeList())
        m_orderTypeBox->addItem(t.description);
    m_orderTypeBox->setCurrentText(c.orderTypeDesc());
    m_tableName->setText(c.tableName());
    setBadge(m_personBadge, c.personCount());
    m_customerText->setText(TextFormat::mixCustomerName(c.customerCode(), c.customerName()));
    m_zoneText->setText(c.zoneDesc() + QStringLiteral("   "));
    // The table name, the person count or the order types may have changed width, so the bar may
    // have to turn.
    fitTitleBar();
}

void TakeOrder::refreshCart()
{
    // A line whose delete is on its way stays off the list, whatever a read
    // that started before it says.
    QList<myAPI::SaleItem> rows = m_state->cart()->saleItemList();
    rows.removeIf([this](const myAPI::SaleItem &l) { return m_state->cart()->isDeleting(l.recordID); });
    // Row numbers coming from the view count these filtered rows, not the cart's own list.
    // tapCartLine and deleteCartLine therefore look the line up in m_cartModel.
    m_cartModel->setRows(rows);
    // In the narrow layout the footer depends on whether the cart has lines, so visibility is
    // worked out again.
    refreshView();
}

void TakeOrder::refreshTotals()
{
    const auto &s = m_state->cart()->summary();
    const auto &r = m_state->context()->rates();
    // Totals of a cart not read, or not worked out, are not known: never
    // shown as an amount (0.00, or the last one).
    const bool known = !m_state->cart()->totalsStale();
    const auto amount = [known](const Money &m) { return known ? m.displayText() : QStringLiteral("?"); };
    m_footerLabels[0]->setText(qtTrId("app.ProductAmount"));
    m_footerAmounts[0]->setText(amount(s.productAmount));
    m_footerLabels[1]->setText(sale::discountText(s));
    m_footerAmounts[1]->setText(amount(s.discountAmount));
    m_footerLabels[2]->setText(sale::serviceText(s, m_state->context()->serviceChargeText()));
    m_footerAmounts[2]->setText(amount(s.serviceAmount));
    m_footerLabels[3]->setText(sale::taxText(s, r));
    m_footerAmounts[3]->setText(amount(s.grandTotalValue));
    // Each amount is heard with its caption, not the caption alone.
    for (int i = 0; i < 4; ++i)
        m_footerAmounts[i]->setAccessibleName(
            (m_footerLabels[i]->text() + QLatin1Char(' ') + m_footerAmounts[i]->text()).trimmed());
    // Shows the sum of the quantities and not the number of lines: two counted lines with 2 and 3
    // units give 5.
    setBadge(m_cartBadge, s.itemCount);
}

void TakeOrder::refreshProducts()
{
    {
        // The inner block ends the signal blocking as soon as the box is filled, before the grid
        // gets its products.
        const QSignalBlocker block(m_productTypeBox);
        m_productTypeBox->clear();
        for (const auto &t : m_state->products()->productTypeList())
            m_productTypeBox->addItem(t.description);
        m_productTypeBox->setCurrentText(m_state->products()->productTypeDesc());
    }
    // The grid shows the filtered list, which onSearch narrows. The full list stays in
    // productList(), where tapCartLine looks products up.
    m_productModel->setProducts(m_state->products()->productListFilter());
}

void TakeOrder::refreshView()
{
    // A wide page shows the cart and the footer regardless of the setting. A narrow one shows the
    // cart when viewCart is "Y", and the footer only if the cart also has lines, so an empty cart
    // takes no room for totals.
    const bool cartShown = m_wide || m_state->viewCart() == QLatin1String("Y");
    m_cartView->setVisible(cartShown);
    m_footer->setVisible(m_wide || (cartShown && m_state->cart()->saleItemCount() > 0));
    // The barcode row has a camera button of its own, so the one in the title row appears just
    // when that row is hidden.
    m_barcodeRow->setVisible(m_state->showBarcodeInput());
    m_cameraButton->setVisible(!m_state->showBarcodeInput());
    m_hint->setVisible(m_state->showLongPressHint());
    // This method also runs after the view settings change, so the grid or list form is applied
    // here.
    updateTileSize();
}

// --- products and cart

void TakeOrder::tapProduct(int row)
{
    if (row < 0 || row >= m_productModel->rowCount())
        return;
    const myAPI::Product p = m_productModel->product(row);
    // A product for which isProductExtend holds needs a dialog before it can be added; any other
    // goes into the cart straight away with a quantity of 1.
    if (CartState::isProductExtend(p)) {
        showProductDialog(row);
        return;
    }
    m_state->cart()->addProductToSaleItemList(p, std::nullopt, std::nullopt, -1, QStringLiteral("1"),
                                              QStringLiteral("-9999"), QString(), p.recordID);
}

void TakeOrder::showProductDialog(int row)
{
    const myAPI::Product p = m_productModel->product(row);
    auto *dlg = new ProductItemDialog(p, m_state->products()->remarkList(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog's speech is sent on through the state's own speak signal, so it reaches the one
    // speech helper set up in the constructor. The setting is checked at the moment of speaking.
    connect(dlg->state(), &ItemDialogState::speak, m_state, [this](const QString &t) {
        if (m_state->enableTTS())
            emit m_state->speak(t);
    });
    connect(dlg, &ProductItemDialog::saved, this, [this](const ProductItemDialogState::Result &r) {
        m_state->cart()->addProductToSaleItemList(r.product, r.choice, r.options, r.choiceIndex, r.qty, r.price,
                                                  r.remark, r.product.recordID);
    });
    // open() returns at once, so the method ends while the dialog is still up. The result comes
    // through the saved signal, and the dialog deletes itself on closing.
    dlg->open();
}

void TakeOrder::tapCartLine(int row)
{
    if (row < 0 || row >= m_cartModel->rowCount())
        return;
    const myAPI::SaleItem line = m_cartModel->row(row);
    // The option id is taken from the product list by product id. It stays empty when the line's
    // product is not among those now loaded, for instance while another type is shown.
    QString optionId;
    for (const auto &p : m_state->products()->productList())
        if (p.recordID == line.productID)
            optionId = p.optionID;
    auto *dlg = new OrderItemDialog(line, m_state->products()->remarkList(), optionId, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    connect(dlg, &OrderItemDialog::saved, this, [this](const OrderItemDialogState::Result &r) {
        m_state->cart()->updateOrderItem(r.line, r.item, r.qty, r.choiceValues, r.optionNames, r.optionValues,
                                         r.unitPrice, r.remark);
    });
    dlg->open();
}

void TakeOrder::deleteCartLine(int row)
{
    if (row < 0 || row >= m_cartModel->rowCount())
        return;
    // Copied before the row is removed, because the deletion and the message still need the line
    // afterwards.
    const myAPI::SaleItem line = m_cartModel->row(row);
    // A second request for a line whose deletion is still running is ignored, so the service is
    // asked once.
    if (m_state->cart()->isDeleting(line.recordID))
        return;
    // The row disappears at once. Until the service answers, refreshCart leaves it out through
    // isDeleting, so a reload in between does not bring it back.
    m_cartModel->removeLine(row);
    // The phone layout names the deleted line, once the service has it.
    const bool announce = !m_wide;
    // Page, line and flag are passed as parameters so that they live in the coroutine's frame. The
    // page is held by a QPointer because it may be closed before the service answers.
    [](QPointer<TakeOrder> self, myAPI::SaleItem line, bool announce) -> QCoro::Task<void> {
        // A failed delete reaches the cashier through CartState::writeFailed.
        const bool deleted = co_await self->m_state->cart()->deleteOrderItem(line);
        if (!self)
            co_return;
        // A refused delete brings its row back.
        self->refreshCart();
        if (deleted && announce)
            showSnackBar(self, qtTrId("app.Delete") + QStringLiteral(" : ") + line.productName);
    }(this, line, announce);
}

void TakeOrder::flyToCart(const QString &tileKey, bool animate)
{
    // No flight when the state asks for none, or while the page itself is not visible.
    if (!animate || !isVisible())
        return;
    int row = -1;
    for (int i = 0; i < m_productModel->rowCount(); ++i)
        if (m_productModel->product(i).recordID == tileKey)
            row = i;
    if (row < 0)
        return;
    const QModelIndex index = m_productModel->index(row);
    const QRect tile = m_productView->visualRect(index);
    // A tile scrolled out of view gives the picture no place to start from, so nothing flies.
    if (!tile.intersects(m_productView->viewport()->rect()))
        return;
    // The product's picture flies from its tile to the cart badge (600 ms).
    auto *picture = new QLabel(this);
    const QPixmap pm = index.data(Qt::DecorationRole).value<QPixmap>();
    picture->setPixmap(pm.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Taps pass through the flying picture to the widgets below, so quick entry is not held up.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->resize(64, 64);
    // Both ends are converted to the page's coordinates because the picture is a child of the
    // page. Taking off 32, half of its 64, centres it: a tile centre at (200, 300) puts the
    // top-left corner at (168, 268).
    const QPoint from = m_productView->viewport()->mapTo(this, tile.center()) - QPoint(32, 32);
    const QPoint to = m_cartBadge->mapTo(this, m_cartBadge->rect().center()) - QPoint(32, 32);
    picture->move(from);
    picture->show();
    picture->raise();
    // The animation is a child of the picture, so the deletion at the end of the flight frees
    // both.
    auto *flight = new QPropertyAnimation(picture, "pos", picture);
    flight->setDuration(600);
    flight->setStartValue(from);
    flight->setEndValue(to);
    flight->setEasingCurve(QEasingCurve::InOutQuad);
    connect(flight, &QPropertyAnimation::finished, picture, &QObject::deleteLater);
    flight->start();
}

// --- Order

QCoro::Task<void> TakeOrder::doSaveOrder()
{
    // The page's own flag covers the time from the question to the result; the state's flag covers
    // a save that is already running there.
    if (m_orderBusy || m_state->isSavingOrder())
        co_return;
    if (m_state->cart()->saleItemCount() == 0) {
        showSnackBar(this, qtTrId("msg.NoOrderData"));
        co_return;
    }
    // An order is not saved on totals that are out of date. The cart is read again and this
    // attempt ends, so the cashier has to press Order once more.
    if (m_state->cart()->totalsStale()) {
        showSnackBar(this, qtTrId("sale.TotalsStale"));
        m_state->cart()->loadSaleItem();
        co_return;
    }
    if (const QString stops = m_state->blockedByReads(false); !stops.isEmpty()) {
        showSnackBar(this, stops);
        co_return;
    }
    if (m_state->context()->tableName().isEmpty()) {
        // Notes that the save is to go on once a table is chosen. The await below ends when the
        // table dialog has been opened, not when a table is picked; the save itself then starts
        // from the dialog's tablePicked handler.
        m_state->context()->setSaveOrderAfterTable(true);
        co_await showOrderTableDialog();
        co_return;
    }
    co_await runOrderSave();
}

void TakeOrder::setBlocked(bool blocked)
{
    // Covers the body and the title row. The hint and the read-again bar lie outside both and can
    // still be used.
    m_body->setEnabled(!blocked);
    m_titleRow->setEnabled(!blocked);
}

QCoro::Task<void> TakeOrder::runOrderSave()
{
    QPointer<TakeOrder> self(this);
    // Checked here as well as in doSaveOrder, because picking a table in the dialog leads straight
    // to this method.
    if (m_orderBusy)
        co_return;
    // Set before the question is asked, so a second tap while it is open cannot start another
    // save. Each way out that leaves the page alive must clear the flag and unblock the page, or
    // no more orders could be taken.
    m_orderBusy = true;
    setBlocked(true);
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Warning"), qtTrId("app.DoYouWantSaveOrder"));
    if (!self)
        co_return;
    if (!yes) {
        m_orderBusy = false;
        setBlocked(false);
        co_return;
    }
    m_progress = myAPI::showProgressDialog(this, qtTrId("app.Saving"));
    const sale::OrderOutcome o = co_await m_state->saveOrder();
    if (!self)
        co_return;
    // The progress dialog is closed and the page freed before the outcome is looked at, so that
    // each of the branches below, including the early returns, leaves the page usable.
    myAPI::closeProgressDialog(m_progress);
    m_orderBusy = false;
    setBlocked(false);
    using Status = sale::OrderOutcome::Status;
    if (o.status == Status::Busy)
        co_return;
    if (o.status != Status::Saved) {
        showSnackBar(this, o.message);
        co_return;
    }
    // A saved order can still bring a message. It is shown in the bar, and the order number
    // follows in its dialog as usual.
    if (!o.message.isEmpty())
        showSnackBar(this, o.message);
    AudioPlay::playAlarm();
    Utils::showMessageDialog(this, o.orderNo, qtTrId("app.OrderNo"), qtTrId("app.Close"));
}

// --- Pay

QCoro::Task<void> TakeOrder::doPay()
{
    QPointer<TakeOrder> self(this);
    // The mode is checked again here, although refreshTitle hides the button outside it, so a call
    // from elsewhere cannot open a payment either.
    if (m_payBusy || !m_state->context()->isPosMode())
        co_return;
    if (m_state->cart()->saleItemCount() == 0) {
        showSnackBar(this, qtTrId("msg.NoOrderData"));
        co_return;
    }
    if (!m_state->context()->accessReceipt()) {
        showSnackBar(this, qtTrId("app.NotAllowReceiptAccess"));
        co_return;
    }
    // Payment needs a known amount due. As with saving, the cart is read again and the cashier has
    // to press Pay once more.
    if (m_state->cart()->totalsStale()) {
        showSnackBar(this, qtTrId("sale.TotalsStale"));
        m_state->cart()->loadSaleItem();
        co_return;
    }
    // No POS number asked for, no discount taken, no table guessed while
    // what they come from could not be read.
    if (const QString stops = m_state->blockedByReads(true); !stops.isEmpty()) {
        showSnackBar(this, stops);
        co_return;
    }
    m_payBusy = true;
    // The amount due is taken now, after the checks above have passed, and handed on as text. The
    // busy flag stays set until the payment step returns.
    co_await openPayment(m_state->cart()->grandTotal());
    if (!self)
        co_return;
    m_payBusy = false;
    // The cart is read again whether or not the payment went through, so the page shows what the
    // service now holds.
    co_await m_state->cart()->loadSaleItem();
}

QCoro::Task<void> TakeOrder::openPayment(QString amountDue)
{
    // If anything is connected to payRequested, that receiver is given the amount and no payment
    // is run from here.
    if (receivers(SIGNAL(payRequested(QString))) > 0) {
        emit payRequested(amountDue);
        co_return;
    }
    // Made at the first payment and kept for later ones, with the page as its parent.
    if (!m_pay) {
        QPointer<TakeOrderState> state(m_state);
        m_pay = new CounterSalePay(
            this, [this] { return m_state->counterSaleInput(); },
            [state] {
                if (!state)
                    return;
                state->cart()->loadSaleItem();
                state->resetPreference();
            });
    }
    // Named before the co_await: g++ 12 destroys a capturing closure built
    // inside the co_await expression twice.
    QPointer<TakeOrderState> state(m_state);
    // Holds the state through a QPointer, so a call that comes after the page and its state are
    // gone does nothing.
    auto reloadCart = [state] {
        if (state)
            state->cart()->loadSaleItem();
    };
    const QString accessReceipt = m_state->context()->accessReceipt() ? QStringLiteral("Y") : QStringLiteral("N");
    co_await m_pay->payAction(m_state->cart()->saleItemCount(), accessReceipt, amountDue, reloadCart);
}

// --- context dialogs

QCoro::Task<void> TakeOrder::showOrderTableDialog()
{
    QPointer<TakeOrder> self(this);
    SaleContext *context = m_state->context();
    // The tables of the current zone are read before the dialog is made, so it opens with its list
    // already filled.
    co_await context->loadOrderTable(context->zoneID(), QStringLiteral("Y"));
    if (!self)
        co_return;
    auto *dlg = new OrderTableDialog(context->zoneDesc(), context->orderTableList(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    connect(dlg, &OrderTableDialog::closedWithoutTable, context, &SaleContext::closeOrderTable);
    connect(dlg, &OrderTableDialog::tablePicked, this, [this](const QString &no, const QString &name,
                                                              const QString &persons) {
        // Choosing a table goes on to the order save only when saveOrderTable returns true;
        // otherwise the choice ends with the dialog.
        if (m_state->context()->saveOrderTable(no, name, persons))
            runOrderSave();
    });
    dlg->open();
}

void TakeOrder::showPersonCountDialog()
{
    auto *dlg = new PersonCountDialog(m_state->context()->personCount(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    connect(dlg, &PersonCountDialog::saved, m_state->context(), &SaleContext::savePersonCount);
    dlg->open();
}

void TakeOrder::showCustomerDialog()
{
    // Opens with the customers already held, so the cashier does not wait for the service.
    auto *dlg = new CustomerDialog(m_state->context()->customerList(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    m_state->context()->loadCustomerList();  // for the next opening
    connect(dlg, &CustomerDialog::customerPicked, this, [this](const QString &code, const QString &name) {
        m_state->saveCustomer(code, name);
    });
    dlg->open();
}

namespace {

// The zone and default-table dialogs: a label and a drop-down under a title
// bar with Save and Close, the current choice shown first. Completes with
// the chosen index, or -1.
QCoro::Task<int> pickOne(QWidget *parent, QString title, QString label, QStringList items, int current)
{
    auto *dlg = new QDialog(parent);
    dlg->setModal(true);
    dlg->setAccessibleName(title);
    dlg->resize(420, 140);
    auto *col = new QVBoxLayout(dlg);
    col->setContentsMargins(0, 0, 0, 8);
    auto *box = new QComboBox(dlg);
    box->setObjectName(QStringLiteral("choices"));
    box->addItems(items);
    // A current value of -1, meaning no row matched, shows the first row instead of an empty box.
    box->setCurrentIndex(qMax(0, current));
    box->setAccessibleName(label);
    col->addWidget(new GeneralDialogTitle(title, [dlg] { dlg->accept(); }, [dlg] { dlg->reject(); }, dlg));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 4, 12, 4);
    row->addWidget(new QLabel(label, dlg));
    row->addWidget(box, 1);
    col->addLayout(row);
    const auto read = [box](QDialog &) { return box->currentIndex(); };
    const std::optional<int> index = co_await dialogs::take(dlg, read);
    // Leaving without a choice gives no value, which becomes -1. Both callers treat a negative
    // index as nothing chosen and save nothing.
    co_return index.value_or(-1);
}

} // namespace

QCoro::Task<void> TakeOrder::showZoneDialog()
{
    QPointer<TakeOrder> self(this);
    const auto read = co_await m_state->context()->loadZoneList();
    if (!self)
        co_return;
    if (!read) {
        showSnackBar(this, qtTrId("sale.ZonesNotRead") + QLatin1Char(' ') + read.failure);
        co_return;
    }
    // Refers into the read result held by this coroutine's frame, so the rows stay valid while the
    // dialog is open and match the index it returns.
    const auto &zones = *read.value;
    // A read always holds the "every zone" row: none at all is a reply not understood.
    if (zones.isEmpty()) {
        showSnackBar(this, qtTrId("sale.ZonesNotRead"));
        co_return;
    }
    QStringList items;
    int current = -1;
    for (const auto &z : zones) {
        // The size before the append is the index this row is about to get: with two items already
        // in the list, the match is row 2.
        if (z.recordID == m_state->context()->zoneID())
            current = int(items.size());
        // The row without a zone: every table.
        items.append(z.recordID.isEmpty() ? qtTrId("sale.AllZones") : z.description);
    }
    const int i = co_await pickOne(this, qtTrId("app.Zone"), qtTrId("app.Zone"), items, current);
    // The page may have been closed while the dialog was open, so it is checked again before its
    // state is used; the range check covers a cancelled dialog.
    if (!self || i < 0 || i >= zones.size())
        co_return;
    co_await m_state->context()->saveZone(zones.at(i).recordID, zones.at(i).description);
}

QCoro::Task<void> TakeOrder::showDefaultTableDialog()
{
    QPointer<TakeOrder> self(this);
    const auto read = co_await m_state->context()->loadTableDefaultList();
    if (!self)
        co_return;
    if (!read) {
        showSnackBar(this, qtTrId("sale.TablesNotRead") + QLatin1Char(' ') + read.failure);
        co_return;
    }
    const auto &tables = *read.value;
    // A failed read was reported above, so an empty list here means that there are no tables to
    // offer, and it gets a message of its own.
    if (tables.isEmpty()) {
        showSnackBar(this, qtTrId("sale.NoTables"));
        co_return;
    }
    QStringList items;
    int current = -1;
    for (const auto &t : tables) {
        // Compared by id, not by name, so two tables with the same description are still told
        // apart.
        if (t.recordID == m_state->context()->defaultTableNo())
            current = int(items.size());
        items.append(t.recordID.isEmpty() ? qtTrId("sale.NoDefaultTable") : t.description);
    }
    const int i = co_await pickOne(this, qtTrId("app.DefaultTable"), qtTrId("app.Table"), items, current);
    if (!self || i < 0 || i >= tables.size())
        co_return;
    // The row labelled as no default table has an empty id, and choosing it saves that empty id.
    co_await m_state->saveDefaultTable(tables.at(i).recordID, tables.at(i).description);
}

// --- menu

QMenu *TakeOrder::buildOptionMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SaleOptionMenu"));
    // Rows a finger can hit; the sub-menus are children and take the same.
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 28px 0 12px; }"
                                       " QMenu::icon { padding-left: 12px; }"));
    // Each entry carries a value apart from its label, and optionMenuClick acts on that value.
    // Where the value is a translated text, both places get it from the same text id, so they
    // match in whatever language is set.
    auto entry = [this, menu](const QString &label, const QString &value, QMenu *into = nullptr,
                              const QString &icon = {}) {
        QAction *a = (into ? into : menu)->addAction(label);
        if (!icon.isEmpty())
            a->setIcon(Icons::icon(icon, Qt::black, 22));
        a->setData(value);
        connect(a, &QAction::triggered, this, [this, value] { optionMenuClick(value); });
        return a;
    };
    entry(qtTrId("app.Delete"), qtTrId("app.Delete"), nullptr, QStringLiteral("delete"));
    entry(qtTrId("app.Zone"), qtTrId("app.Zone"), nullptr, QStringLiteral("dashboard"));
    if (m_state->context()->isPosMode()) {
        entry(qtTrId("app.ParingScreen"), qtTrId("app.ParingScreen"), nullptr, QStringLiteral("poscds"));
        entry(qtTrId("app.DefaultTable"), qtTrId("app.DefaultTable"), nullptr, QStringLiteral("sale_table"));
    }
    // The label says what the click will do, the opposite of the present state, while the value
    // stays the same for both. The speech entry below works alike.
    entry(m_state->showBarcodeInput() ? qtTrId("app.HideScanQrCode") : qtTrId("app.ShowScanQrCode"),
          QStringLiteral("ToggleBarcodeInput"));
    entry(m_state->enableTTS() ? qtTrId("app.DisableTTS") : qtTrId("app.EnableTTS"), QStringLiteral("ToggleTTS"));
    QMenu *view = menu->addMenu(qtTrId("app.View"));
    entry(qtTrId("app.GridView"), QStringLiteral("GridView"), view);
    entry(qtTrId("app.ListView"), QStringLiteral("ListView"), view);
    QMenu *layout = menu->addMenu(qtTrId("app.LayoutView"));
    entry(qtTrId("app.FullMenu"), QStringLiteral("FullMenu"), layout);
    entry(qtTrId("app.HalfMenu"), QStringLiteral("HalfMenu"), layout);
    QMenu *slide = menu->addMenu(qtTrId("app.SlideProduct"));
    // The prefix tells optionMenuClick which setting is meant, as a bare ON or OFF would not. It
    // builds the same joined text for its comparison.
    entry(qtTrId("app.ON"), QStringLiteral("SlideProduct ") + qtTrId("app.ON"), slide);
    entry(qtTrId("app.OFF"), QStringLiteral("SlideProduct ") + qtTrId("app.OFF"), slide);
    entry(qtTrId("app.ShowHint"), QStringLiteral("ShowLongPressHint"), nullptr, QStringLiteral("info"));
    return menu;
}

void TakeOrder::optionMenuClick(const QString &value)
{
    qDebug().noquote() << value;
    if (value == qtTrId("app.Delete")) {
        // With an empty cart there is nothing to confirm, so no question is asked.
        if (m_state->cart()->saleItemCount() == 0)
            return;
        // The page is passed as a parameter and checked after both awaits, since it can be closed
        // while the question is open or while the cart is being cleared.
        [](QPointer<TakeOrder> self) -> QCoro::Task<void> {
            // Says what goes: every line of the cart, not one item.
            const bool yes = co_await ConfirmDialog::ask(self, qtTrId("app.Warning"), qtTrId("sale.EmptyCartQuestion"));
            if (!self || !yes)
                co_return;
            const bool cleared = co_await self->m_state->clearCart();
            if (self && cleared)
                showSnackBar(self, qtTrId("app.Delete"));
        }(this);
    } else if (value == qtTrId("app.Zone")) {
        showZoneDialog();
    } else if (value == qtTrId("app.ParingScreen")) {
        // The customer-display pairing, pushed over the sale screen.
        QWidget *pairing = screens::open(QStringLiteral("ParingScreen"), this);
        Navigator *nav = Navigator::of(this);
        // Once pushed, the page belongs to the navigator. Without a navigator nobody would own it,
        // so it is deleted here; deleting a null pointer does nothing, which covers a screen that
        // could not be opened.
        if (pairing && nav)
            nav->push(pairing);
        else
            delete pairing;
        if (!pairing || !nav)
            showSnackBar(this, qtTrId("app.ScreenNotAvailable"));
    } else if (value == qtTrId("app.DefaultTable")) {
        showDefaultTableDialog();
    } else if (value == QLatin1String("ToggleBarcodeInput")) {
        m_state->saveShowBarcodeInput(!m_state->showBarcodeInput());
    } else if (value == QLatin1String("ToggleTTS")) {
        m_state->saveEnableTTS(!m_state->enableTTS());
    } else if (value == QLatin1String("GridView") || value == QLatin1String("ListView")) {
        m_state->saveOptionView(value);
    } else if (value == QLatin1String("FullMenu") || value == QLatin1String("HalfMenu")) {
        m_state->saveLayoutView(value);
    } else if (value == QStringLiteral("SlideProduct ") + qtTrId("app.ON")) {
        m_state->saveSlideProduct(QStringLiteral("Y"));
    } else if (value == QStringLiteral("SlideProduct ") + qtTrId("app.OFF")) {
        m_state->saveSlideProduct(QStringLiteral("N"));
    } else if (value == QLatin1String("ShowLongPressHint")) {
        m_state->showLongPressHintAgain();
    }
}

// --- barcode

QCoro::Task<void> TakeOrder::doGetBarCode(QString code)
{
    QPointer<TakeOrder> self(this);
    const auto found = co_await m_state->products()->doGetBarCode(code);
    if (!self)
        co_return;
    // A lookup that failed is not "no such product".
    if (!found) {
        showSnackBar(this, qtTrId("sale.BarcodeLookupFailed").arg(code.trimmed()) + QLatin1Char(' ') + found.failure);
        co_return;
    }
    if (!*found.value) {
        showSnackBar(this, qtTrId("sale.BarcodeNotFound").arg(code.trimmed()));
        co_return;
    }
    // first() is valid here: the lookup gives true only when its product list is not empty.
    showSnackBar(this, m_state->products()->barcodeProducts().first().productName);
    AudioPlay::playBarCode();
}

QCoro::Task<void> TakeOrder::scanBarcode()
{
    // Made without a parent, so it is a window of its own, given the page's size and blocking the
    // rest of the app while open. It deletes itself on closing.
    auto *page = new QRScanPage;
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowModality(Qt::ApplicationModal);
    page->setAccessibleName(qtTrId("app.ScanBarCode"));
    page->resize(size());
    connect(page, &QRScanPage::scanned, this, [this, page](const QString &text) {
        // Closed at the first code read. A blank result ends there, without a sound or a lookup.
        page->close();
        if (text.trimmed().isEmpty())
            return;
        AudioPlay::playBarCode();
        // The barcode row is switched on so that the scanned code can be seen in its field.
        // Setting the text does not trigger returnPressed, so the lookup is called directly.
        m_state->saveShowBarcodeInput(true);
        m_barcodeField->setText(text.trimmed());
        doGetBarCode(text);
    });
    page->show();
    // Nothing is awaited in this method; this statement is what makes it a coroutine, as its
    // return type requires.
    co_return;
}

// --- back

QCoro::Task<void> TakeOrder::goBack()
{
    QPointer<TakeOrder> self(this);
    // A short press lets the state finish leaving before the page closes. The held button takes
    // the other way, leaveKeepingCart, and closes at once.
    co_await m_state->leave();
    if (!self)
        co_return;
    emit closeRequested();
    closeRoute(this);
}
