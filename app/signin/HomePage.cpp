/*
 * Draws the signed-in user's home page: a title band with the order and sale figures, lying over a
 * scroll view of menu tiles. HomePageState holds the data; its changed signal runs redraw, which
 * fills the texts, figures and tiles again from that state. A tile click goes to onPressedMenu,
 * which asks the state for an action and shows a message, changes the section or opens a screen,
 * with the refresh timer stopped for slides and dialogs. The longer steps are coroutines, so after
 * a wait they check that the page still exists before touching it again.
 */
#include "HomePage.h"
#include "PreferenceNotice.h"

#include "About.h"
#include "CircleAvatar.h"
#include "HomePageState.h"
#include "documents/ReceiptStates.h"
#include "LoginScreen.h"
#include "shell/ScreenRegistry.h"
#include "QuickAction.h"
#include "SecureStore.h"
#include "ServerSetting.h"
#include "SplashScreen.h"
#include "shell/AppSetting.h"
#include "shell/AudioPlay.h"
#include "shell/ConfirmDialog.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/LanguageMenu.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/RollingDigits.h"
#include "shell/SnackBar.h"
#include "shell/TextFormat.h"
#include "shell/ThemeManager.h"
#include "shell/ThemeSelectionDialog.h"
#include "shell/Translation.h"
#include "shell/Utils.h"
#include "shell/ProgressDialogs.h"
#include "shell/ReadAgainBar.h"
#include "shell/ReadAgainBinding.h"
#include "shell/ReadingStrip.h"
#include "shell/DialogResult.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Height in pixels of the fully collapsed band. layoutBand uses it both as the lowest height of
// the clip and as the point where the dashboard card's opacity reaches 0.
constexpr int kCollapsedBand = 56;

// Keys reached through data (breadcrumb words, the service's menu entries),
// listed so the catalogue check sees them.
[[maybe_unused]] const char *const kDataKeys[] = {
    QT_TRID_NOOP("app.Home"), QT_TRID_NOOP("app.Settings"), QT_TRID_NOOP("app.System"),
    QT_TRID_NOOP("app.Reports"), QT_TRID_NOOP("app.Inventory"), QT_TRID_NOOP("app.DocumentFormat"),
    QT_TRID_NOOP("menu.Order"), QT_TRID_NOOP("menu.POS"), QT_TRID_NOOP("menu.Receipt"),
    QT_TRID_NOOP("menu.ReceiptMan"), QT_TRID_NOOP("menu.ReportMenu"), QT_TRID_NOOP("menu.StockMenu"),
    QT_TRID_NOOP("menu.SettingMenu"), QT_TRID_NOOP("menu.SaleReport"), QT_TRID_NOOP("menu.DailySale"),
    QT_TRID_NOOP("menu.MonthlySale"), QT_TRID_NOOP("menu.YearlySale"), QT_TRID_NOOP("menu.ProductBestSeller"),
    QT_TRID_NOOP("menu.BestSeat"), QT_TRID_NOOP("menu.LedgerList"), QT_TRID_NOOP("menu.CloseShiftsList"),
    QT_TRID_NOOP("menu.Product"), QT_TRID_NOOP("menu.ProductType"), QT_TRID_NOOP("menu.Department"),
    QT_TRID_NOOP("menu.Option"), QT_TRID_NOOP("menu.Remark"), QT_TRID_NOOP("menu.Coupon"),
    QT_TRID_NOOP("menu.Zone"), QT_TRID_NOOP("menu.Table"), QT_TRID_NOOP("menu.OrderType"),
    QT_TRID_NOOP("menu.PaymentType"), QT_TRID_NOOP("menu.Customer"), QT_TRID_NOOP("menu.SystemMenu"),
    QT_TRID_NOOP("menu.UserAccount"), QT_TRID_NOOP("menu.UserGroup"), QT_TRID_NOOP("menu.Printers"),
    QT_TRID_NOOP("menu.OwnerInfo"), QT_TRID_NOOP("menu.DocFormatMenu"), QT_TRID_NOOP("menu.About"),
    QT_TRID_NOOP("menu.StockCard"), QT_TRID_NOOP("menu.StockAdjust"), QT_TRID_NOOP("menu.StockTrans"),
};

} // namespace

// The order counts: buildUi makes the widgets that the bindings below attach to, and the signals
// are connected before the first loads start, so no early change of the state is missed.
HomePage::HomePage(QWidget *parent) : QWidget(parent), m_state(new HomePageState(this))
{
    setObjectName(QStringLiteral("HomePage"));
    prefsnotice::install();
    buildUi();
    connect(m_state, &HomePageState::changed, this, &HomePage::redraw);
    connect(&DynamicThemeManager::instance(), &DynamicThemeManager::changed, this, [this] {
        applyTheme();
        rebuildMenuArea(); // breadcrumb links and tiles carry the colour too
    });
    connect(m_state, &HomePageState::figuresChanged, this, [] { AudioPlay::playChime(); });
    bindReadAgain(m_readAgain, m_state->reads());
    // The menus' read shows in place: Read again and the menus stay usable.
    auto *reading = new ReadingStrip(m_menuBox);
    connect(m_state, &HomePageState::menusLoading, reading, &ReadingStrip::setReading);
    // Start-up: menus and the first dashboard refresh run side by side.
    doInitialThenAutoStart();
    m_state->doStartTimer();
    m_state->refreshIncome();
}

// The flag goes up before the timer stops, so shown() is already false for whatever still runs
// from here on.
HomePage::~HomePage()
{
    m_state->isDisposed = true;
    m_state->doStopTimer();
}

// This is not about visibility: it tells whether the state is still in use. Coroutines and delayed
// calls ask it, besides their own guards, before they go on.
bool HomePage::shown() const { return !m_state->isDisposed; }

// Builds the widget tree once, mostly without texts; redraw sets those, so a change of language
// needs no new widgets here. Only the scroll view is in the page's own layout. The title band is a
// plain child of the page, placed by hand in layoutBand.
void HomePage::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("homeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    // Title band: it lies over the top of the scroll view and shrinks to a
    // bar of 56 as the page scrolls; a blank of its full height in the content
    // keeps the menu area below it.
    m_bandClip = new QWidget(this);
    m_bandClip->setObjectName(QStringLiteral("titleBandClip"));
    m_bandClip->setAttribute(Qt::WA_StyledBackground);
    // The band is a child of the clip and keeps its full height while the page scrolls. Only the
    // clip gets shorter and cuts off the lower part, so the contents of the band are not squeezed.
    m_band = new QWidget(m_bandClip);
    m_band->setObjectName(QStringLiteral("titleBand"));
    m_band->setAttribute(Qt::WA_StyledBackground);
    auto *band = new QVBoxLayout(m_band);
    band->setContentsMargins(8, 8, 8, 8);
    auto *titleRow = new QHBoxLayout;
    auto *logo = new QLabel(m_band);
    logo->setObjectName(QStringLiteral("homeLogo"));
    logo->setPixmap(Icons::logo(26));
    // The logo's wine tile on the wine band would leave only the cloche: a light chip under it.
    logo->setStyleSheet(QStringLiteral("QLabel#homeLogo { background: rgba(255,255,255,215); border-radius: 7px; }"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(30, 30);
    m_title = new QLabel(m_band);
    m_title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 20pt;"));
    auto makeButton = [this](const QString &name, const QString &glyph) {
        auto *b = new QToolButton(m_band);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setText(glyph);
        b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 20pt; } QToolButton::menu-indicator { image: none; }"));
        return b;
    };
    m_refreshButton = makeButton(QStringLiteral("refreshButton"), QStringLiteral("⟳"));
    connect(m_refreshButton, &QToolButton::clicked, this, [this] {
        qDebug() << "Refresh income";
        m_state->refreshIncome();
    });
    m_languageButton = makeButton(QStringLiteral("languageButton"), QStringLiteral("ก/A"));
    connect(m_languageButton, &QToolButton::clicked, this, &HomePage::showLanguageMenu);
    m_menuButton = makeButton(QStringLiteral("commandMenuButton"), QStringLiteral("⋮"));
    connect(m_menuButton, &QToolButton::clicked, this, &HomePage::showCommandMenu);
    titleRow->addWidget(logo);
    titleRow->addSpacing(8);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_refreshButton);
    titleRow->addWidget(m_languageButton);
    titleRow->addWidget(m_menuButton);
    band->addLayout(titleRow);

    // Dashboard card.
    auto *card = new QFrame(m_band);
    card->setObjectName(QStringLiteral("dashboardCard"));
    card->setMinimumWidth(280);
    card->setMaximumWidth(380);
    card->setStyleSheet(QStringLiteral("QFrame#dashboardCard { background: rgba(255,255,255,204); border-radius: 20px; }"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 8);
    m_ownerName = new QLabel(card);
    m_ownerName->setObjectName(QStringLiteral("ownerName"));
    m_ownerName->setAlignment(Qt::AlignCenter);
    m_total = new QLabel(card);
    m_total->setObjectName(QStringLiteral("totalAmount"));
    m_total->setAlignment(Qt::AlignCenter);
    // label and value are references to the member pointers, so one lambda makes both figures and
    // fills the members. The drop shadow set here must stay on the frame, because redrawDashboard
    // fetches it back and changes it.
    auto figure = [card](const QString &name, QLabel *&label, RollingDigits *&value) {
        auto *f = new QFrame(card);
        f->setObjectName(name);
        // The selector names the frame itself. QLabel is a QFrame too, so a bare QFrame rule would
        // also give the labels inside a rounded white box.
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 10px; }").arg(name));
        f->setGraphicsEffect(new QGraphicsDropShadowEffect(f));
        auto *l = new QVBoxLayout(f);
        l->setContentsMargins(8, 6, 8, 6);
        label = new QLabel(f);
        value = new RollingDigits(f);
        value->setObjectName(name + QStringLiteral("Value"));
        QFont digits = value->font();
        digits.setBold(true);
        digits.setPointSize(13);
        value->setFont(digits);
        l->addWidget(label);
        l->addWidget(value, 0, Qt::AlignRight);
        return f;
    };
    m_orderCard = figure(QStringLiteral("orderFigure"), m_orderLabel, m_orderValue);
    m_saleCard = figure(QStringLiteral("saleFigure"), m_saleLabel, m_saleValue);
    auto *figures = new QHBoxLayout;
    figures->setContentsMargins(8, 0, 8, 0);
    figures->addWidget(m_orderCard, 1);
    figures->addWidget(m_saleCard, 1);
    m_ownerLink = new QLabel(card);
    m_ownerLink->setObjectName(QStringLiteral("ownerViewLink"));
    m_ownerLink->setAlignment(Qt::AlignRight);
    m_ownerLink->setCursor(Qt::PointingHandCursor);
    connect(m_ownerLink, &QLabel::linkActivated, this, [this] { openOwnerView(); });
    cardLayout->addWidget(m_ownerName);
    cardLayout->addWidget(m_total);
    cardLayout->addLayout(figures);
    m_saleNote = new QLabel(card);
    m_saleNote->setObjectName(QStringLiteral("saleNote"));
    m_saleNote->setWordWrap(true);
    m_saleNote->setStyleSheet(QStringLiteral("color: #7A4100; padding: 2px 10px;"));
    // Hidden until redrawDashboard finds a note in the state, so an empty note takes no room in
    // the card.
    m_saleNote->hide();
    cardLayout->addWidget(m_saleNote);
    cardLayout->addWidget(m_ownerLink);
    band->addWidget(card, 0, Qt::AlignHCenter);
    // The card fades as the band collapses, so no cut-off edge shows under the bar.
    m_cardFade = new QGraphicsOpacityEffect(card);
    // Off while the band is fully open; layoutBand switches it on as soon as the page is scrolled
    // and the opacity falls below 1.
    m_cardFade->setEnabled(false);
    card->setGraphicsEffect(m_cardFade);
    band->addSpacing(8);

    // User row.
    auto *userRow = new QHBoxLayout;
    m_avatar = new CircleAvatar(40, m_band);
    m_avatar->setFallback(assetPixmap(QStringLiteral("assets/images/ic_user_avatar_square.png")));
    m_userName = new QLabel(m_band);
    m_userName->setObjectName(QStringLiteral("userName"));
    m_userName->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16pt;"));
    userRow->addWidget(m_avatar);
    userRow->addSpacing(8);
    userRow->addWidget(m_userName);
    userRow->addStretch();
    band->addLayout(userRow);
    m_bandSpace = new QWidget(content);
    m_bandSpace->setObjectName(QStringLiteral("titleBandSpace"));
    contentLayout->addWidget(m_bandSpace);

    // Menu area.
    auto *area = new QWidget(content);
    area->setObjectName(QStringLiteral("menuArea"));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(16, 16, 16, 16);
    // Menus or figures that could not be read: said here until read again.
    m_readAgain = new ReadAgainBar(area);
    areaLayout->addWidget(m_readAgain);
    m_menuBox = new QFrame(area);
    m_menuBox->setObjectName(QStringLiteral("menuBox"));
    m_menuBox->setStyleSheet(QStringLiteral("QFrame#menuBox { background: rgba(255,255,255,153); border-radius: 16px; }"));
    m_menuLayout = new QVBoxLayout(m_menuBox);
    m_menuLayout->setContentsMargins(16, 16, 16, 16);
    areaLayout->addWidget(m_menuBox);
    areaLayout->addStretch();
    contentLayout->addWidget(area, 1);
    scroll->setWidget(content);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HomePage::layoutBand);
    scroll->viewport()->installEventFilter(this); // the band follows the viewport's width
    content->setStyleSheet(QStringLiteral("QWidget#homeContent { background: #F3E5E8; }"));
    // Runs last, since it styles the clip, the band, the owner's name and the total, which must
    // all exist by now.
    applyTheme();
}

// The parts drawn in the theme's primary colour; run again on every theme
// change so a page already built follows it.
void HomePage::applyTheme()
{
    const QString primary = DynamicThemeManager::instance().colors().primary.name();
    // The selectors for the clip and the band each name one widget, so the background is not
    // passed on to the labels, buttons and card inside them.
    m_bandClip->setStyleSheet(QStringLiteral("QWidget#titleBandClip { background: %1; }").arg(primary));
    m_band->setStyleSheet(QStringLiteral("QWidget#titleBand { background: %1; }").arg(primary));
    m_ownerName->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 4px; border-top-left-radius: 20px;"
                                              " border-top-right-radius: 20px; font-weight: bold;")
                                   .arg(primary));
    m_total->setStyleSheet(QStringLiteral("color: %1; font-size: 24pt; font-weight: bold;").arg(primary));
}

// Brings the whole page in line with the state and the current language. It runs when the state
// reports a change, when the section changes and when the language does, so a text that must
// follow the language belongs here or in one of the methods it calls, not in buildUi.
void HomePage::redraw()
{
    m_title->setText(qtTrId("app.AppName"));
    // Glyph-only buttons: the tooltip is also the name screen readers say.
    for (auto [button, key] : {std::pair{m_languageButton, "app.language"}, std::pair{m_menuButton, "app.Menu"},
                               std::pair{m_refreshButton, "app.Refresh"}}) {
        button->setToolTip(qtTrId(key));
        button->setAccessibleName(button->toolTip());
    }
    m_userName->setText(m_state->userName);
    // Safe to repeat on every redraw: setAddress returns early while it holds the picture for this
    // address or is still fetching it.
    m_avatar->setAddress(m_state->imageProfile);
    redrawDashboard();
    rebuildMenuArea();
    // Comes after the texts, because a sale note that appears or goes away can change the band's
    // minimum height, which layoutBand reads.
    layoutBand();
}

void HomePage::redrawDashboard()
{
    const HomePageState &s = *m_state;
    m_ownerName->setText(s.ownerName);
    // The total needs both figures, so one unread figure is enough to show the unknown mark in its
    // place. The figures themselves are judged one by one below: a sale that could not be read
    // does not hide the order amount.
    const bool unknown = s.orderUnknown() || s.saleUnknown();
    m_total->setText(unknown ? receiptstates::unknownMark() : TextFormat::numberFormat(s.totalAmountText));
    m_orderLabel->setText(qtTrId("app.Order"));
    m_saleLabel->setText(qtTrId("app.Sale"));
    // A highlighted figure rolls slower and stands out with a deeper shadow.
    auto figure = [](QFrame *card, RollingDigits *value, const QString &text, bool read, bool highlighted) {
        value->setDuration(highlighted ? 600 : 300);
        if (read)
            value->setValue(HomePageState::amountOf(text));
        else
            value->setUnknown(receiptstates::unknownMark());
        // Elevation drives the whole shadow: 6 gives a blur of 18 and an offset of 6, while 2
        // gives a blur of 6 and an offset of 2.
        const int elevation = highlighted ? 6 : 2;
        // The cast is unchecked and holds only while buildUi gives both figure frames a drop
        // shadow; another kind of effect there would break this.
        auto *shadow = static_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
        shadow->setBlurRadius(elevation * 3);
        shadow->setOffset(0, elevation);
        shadow->setColor(QColor(0, 0, 0, highlighted ? 110 : 60));
        card->setProperty("elevation", elevation);
    };
    figure(m_orderCard, m_orderValue, s.orderAmountText, !s.orderUnknown(), s.orderChanged);
    figure(m_saleCard, m_saleValue, s.saleAmountText, !s.saleUnknown(), s.saleChanged);
    m_saleNote->setText(s.saleNote);
    m_saleNote->setAccessibleName(s.saleNote);
    m_saleNote->setVisible(!s.saleNote.isEmpty());
    m_ownerLink->setVisible(s.showsOwnerViewLink());
    m_ownerLink->setText(QStringLiteral("<a href='#owner'>%1 &gt;&nbsp;&nbsp;</a>").arg(qtTrId("app.OwnerView").toHtmlEscaped()));
}

// Builds one label for each word of the path with a chevron between them. The last word is the
// current place and stays plain bold text; the earlier ones are links. A path of Home, Settings,
// System gives two links and a bold System. The row has no parent yet, so the caller must put it
// in a layout, which takes it over.
QWidget *HomePage::breadcrumb(const QStringList &path)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(8, 4, 8, 4);
    const ThemeColors colors = DynamicThemeManager::instance().colors();
    for (int i = 0; i < path.size(); ++i) {
        if (i > 0) {
            auto *chev = new QLabel(QStringLiteral("›"), row);
            chev->setStyleSheet(QStringLiteral("color: grey; font-size: 16pt; margin: 0 4px;"));
            l->addWidget(chev);
        }
        const QString word = path[i];
        // Keys are built from the path: app.Home, app.Settings, app.System,
        // app.Reports, app.Inventory, app.DocumentFormat.
        const QString text = qtTrId(("app." + word).toUtf8().constData());
        auto *label = new QLabel(row);
        label->setObjectName(QStringLiteral("crumb_") + word);
        if (i == path.size() - 1) {
            label->setText(text);
            label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
        } else {
            // The link carries the raw path word, not the translation. It comes back through
            // linkActivated, so sectionForCrumb works the same in each language.
            label->setText(QStringLiteral("<a href='%1' style='color:%2; text-decoration:none'>%3</a>")
                               .arg(word, colors.primary.name(), text.toHtmlEscaped()));
            label->setStyleSheet(QStringLiteral("font-weight: 500; font-size: 13pt;"));
            connect(label, &QLabel::linkActivated, this, [this](const QString &w) {
                m_state->currentMenu = HomePageState::sectionForCrumb(w);
                redraw();
            });
        }
        l->addWidget(label);
    }
    l->addStretch();
    return row;
}

void HomePage::addTiles(QGridLayout *grid, const QList<MenuListModel> &list)
{
    // At least one column, as the count divides the tile index below. With 4 columns the tile at
    // index 5 lands in row 1, column 1, both counted from 0.
    const int columns = std::max(1, HomePageState::gridColumns(window()->width()));
    // Widths up to 600 get 13, from 601 to 800 get 14, and wider windows 16.
    const int labelSize = window()->width() <= 600 ? 13 : window()->width() <= 800 ? 14 : 16;
    for (int i = 0; i < list.size(); ++i) {
        const MenuListModel &e = list[i];
        // qtTrId gives back the id itself when there is no translation, so a menu entry unknown to
        // the catalogue shows its key as the caption.
        const QString caption = qtTrId(("menu." + e.appTranSlate).toUtf8().constData());
        auto *tile = new QuickAction(caption, m_state->serverName + QStringLiteral("/Restaurant/System/Icons/") + e.appImage,
                                     QIcon(), m_menuBox);
        tile->setObjectName(QStringLiteral("menu_") + e.appCode);
        tile->setLabelSize(labelSize);
        // The code is copied for the click handler: e refers into the state's list, which may have
        // been replaced by the time the tile is clicked.
        const QString code = e.appCode;
        connect(tile, &QAbstractButton::clicked, this, [this, code] { onPressedMenu(code); });
        grid->addWidget(tile, i / columns, i % columns);
    }
}

// Throws away the current breadcrumb and tiles and builds them again for the state's current
// section. Nothing is kept between two runs, so a change of section, width, theme, language or
// menu list needs no separate update of single tiles.
void HomePage::rebuildMenuArea()
{
    while (QLayoutItem *item = m_menuLayout->takeAt(0)) {
        // The widget is deleted later, not at once: a breadcrumb link leads here from inside its
        // own signal and must outlive that call. Spacings and stretches have no widget, so for
        // them only the layout item goes.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Remembered for resizeEvent, which rebuilds only when the window's width differs from it. The
    // column count and the label size both come from that width.
    m_builtWidth = window()->width();
    const QString section = m_state->currentMenu;
    const QStringList path = HomePageState::breadcrumbFor(section);
    if (!path.isEmpty()) {
        m_menuLayout->addWidget(breadcrumb(path));
        m_menuLayout->addSpacing(8);
    }
    auto addGrid = [this](const QList<MenuListModel> &list) {
        auto *holder = new QWidget(m_menuBox);
        auto *grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        addTiles(grid, list);
        m_menuLayout->addWidget(holder);
    };
    if (section == u"settings") {
        addGrid(m_state->menuListSettings);
    } else if (section == u"systemMenus") {
        addGrid(m_state->menuListSystemSettings);
    } else if (section == u"reports") {
        addGrid(m_state->menuListReports);
    } else if (section == u"stocks") {
        addGrid(m_state->menuListStocks);
    } else if (section == u"docFormatMenu") {
        // These four tiles are fixed in the code and use drawn icons, while the other sections
        // take their tiles from lists held by the state. Their codes still go to onPressedMenu,
        // where actionFor decides what happens.
        struct DocFormat { const char *key; const char *label; const char *icon; const char *code; };
        static const DocFormat items[] = {
            {"RECEIPT", QT_TRID_NOOP("signin.DocFormatOrder"), "print", "OrderFormat"},
            {"PAYMENT", QT_TRID_NOOP("signin.DocFormatPayment"), "payments", "ReceiptFormat"},
            {"SALES_COUNTER", QT_TRID_NOOP("signin.DocFormatCounter"), "home", "PosFormat"},
            {"INSPECTION", QT_TRID_NOOP("signin.DocFormatCheckList"), "check", "CheckListFormat"},
        };
        auto *holder = new QWidget(m_menuBox);
        auto *grid = new QGridLayout(holder);
        grid->setSpacing(4);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int columns = std::max(1, HomePageState::gridColumns(window()->width()));
        for (int i = 0; i < int(std::size(items)); ++i) {
            auto *tile = new QuickAction(qtTrId(items[i].label), QString(),
                                         Icons::icon(QString::fromLatin1(items[i].icon), Qt::white, 40), holder);
            const QString code = QString::fromLatin1(items[i].code);
            tile->setObjectName(QStringLiteral("menu_") + code);
            connect(tile, &QAbstractButton::clicked, this, [this, code] { onPressedMenu(code); });
            grid->addWidget(tile, i / columns, i % columns);
        }
        m_menuLayout->addWidget(holder);
    } else {
        // Any section name not handled above ends up here, so an unknown one shows the home groups
        // and not an empty page.
        for (const auto &group : m_state->homeGroups()) {
            auto *heading = new QLabel(qtTrId("app.Main"), m_menuBox);
            heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; margin: 16px 0;"));
            m_menuLayout->addWidget(heading);
            addGrid(group);
        }
    }
    m_menuLayout->addStretch();
}

// Waits for the first load and then, if the settings ask for it, opens the start-up screen just as
// if its tile had been clicked.
QCoro::Task<> HomePage::doInitialThenAutoStart()
{
    QPointer<HomePage> self(this);
    co_await m_state->doInitial();
    if (!self || !shown())
        co_return;
    if (appSetting.startApp == u"Y") {
        // A zero timer opens the screen in a later turn of the event loop, when this coroutine is
        // done. Having the page as context drops the call if the page is deleted first, and
        // shown() is asked again because the state may have changed in between.
        QTimer::singleShot(0, this, [this] {
            if (shown())
                onPressedMenu(appSetting.startUp);
        });
    }
}

// Carries out one menu code from start to finish. Messages, sections and the About dialog end in
// the switch; slides, fades and dialogs go on to open a screen. Slides and dialogs stop the
// refresh timer, wait for the screen to close and start the timer again. A fade that is pushed on
// the navigator is neither waited for nor touches the timer. The code is taken by value, because
// the coroutine may outlive the caller's string.
QCoro::Task<> HomePage::onPressedMenu(QString appCode)
{
    qDebug().noquote() << "Menu :" << appCode;
    QPointer<HomePage> self(this);
    if (!shown())
        co_return;
    const MenuAction a = m_state->actionFor(appCode);
    // The table must be there before the screen opens. If getting it fails, the user sees a
    // message and nothing opens; the timer has not been stopped yet, so there is nothing to undo.
    if (a.needsDefaultTable) {
        try {
            co_await m_state->ensureDefaultTable();
        } catch (const std::exception &e) {
            qWarning() << "default table:" << e.what();
            if (self && shown())
                showSnackBar(this, qtTrId("client.ServiceNotReached"));
            co_return;
        }
        if (!self || !shown())
            co_return;
    }
    switch (a.kind) {
    case MenuAction::Nothing:
        co_return;
    case MenuAction::Unavailable:
        showSnackBar(this, qtTrId("app.ScreenNotAvailable"));
        co_return;
    case MenuAction::Refuse:
        showSnackBar(this, qtTrId(a.refusal.toUtf8().constData()));
        co_return;
    case MenuAction::Section:
        m_state->currentMenu = a.section;
        redraw();
        co_return;
    case MenuAction::About:
        showAbout();
        co_return;
    case MenuAction::Slide:
    case MenuAction::Fade:
    case MenuAction::Dialog:
        break;
    }
    // Stored before the screen is made, so the screen can read the mode while it is being built.
    // An empty mode leaves the stored one as it is.
    if (!a.mode.isEmpty())
        prefs::set(prefs::Mode, a.mode);
    Navigator *nav = Navigator::of(this);
    if (a.kind != MenuAction::Fade)
        m_state->doStopTimer();
    QWidget *screen = screens::open(a.opener, nullptr);
    if (!screen) {
        // Nothing was opened, so the stop above is undone; otherwise the figures would no longer
        // refresh on a page that is still in front.
        if (a.kind != MenuAction::Fade)
            m_state->doStartTimer();
        co_return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(screen)) {
        // setParent with one argument clears the window flags, which would turn the dialog into a
        // child widget drawn inside the page. Passing the flags again together with Qt::Dialog
        // keeps it a window of its own.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        co_await dialogs::run(dialog);
    } else if (nav) {
        // A fade returns right after the push, so the code below that refreshes and restarts is
        // not reached for it.
        if (a.kind == MenuAction::Fade) {
            nav->push(screen);
            co_return;
        }
        co_await nav->pushForResult(screen);
    } else {
        // Without a navigator nobody would show or own the screen, so it is deleted here and the
        // timer is started again below.
        delete screen;
    }
    if (!self || !shown())
        co_return;
    // After a slide the figures are read once straight away, so the user does not wait for the
    // timer to see what changed. The page is checked again, since this read is a wait as well.
    if (a.kind == MenuAction::Slide) {
        co_await m_state->refreshIncome();
        if (!self || !shown())
            co_return;
    }
    m_state->doStartTimer();
}

void HomePage::openOwnerView()
{
    // The registry is asked before the timer is stopped, so a missing screen costs the user a
    // message and the figures keep refreshing.
    if (!screens::find(screens::kOwnerView)) {
        showSnackBar(this, qtTrId("app.ScreenNotAvailable"));
        return;
    }
    m_state->doStopTimer();
    if (QWidget *w = screens::open(screens::kOwnerView, nullptr)) {
        if (Navigator *nav = Navigator::of(this))
            nav->push(w);
        else
            delete w;
    }
}

void HomePage::showAbout()
{
    auto *about = new About(this);
    // open() returns at once and leaves the dialog running, so no code here is left to delete it;
    // the attribute does that when it closes.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

// Restarts the application only in the sense of its screens: after a confirmation a new
// SplashScreen becomes the navigator's root, while the process runs on.
QCoro::Task<> HomePage::restart()
{
    QPointer<HomePage> self(this);
    const ConfirmDialog::Look look{QStringLiteral("refresh"), DynamicThemeManager::instance().colors().primary,
                                   qtTrId("app.Confirm"), qtTrId("app.Cancel")};
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Restart"), qtTrId("app.ConfirmRestart"), look);
    if (!self || !yes)
        co_return;
    m_state->doStopTimer();
    // Held in a QPointer, because the overlay belongs to a page that may be deleted during the
    // sleep, and its pointer then becomes null by itself.
    QPointer<QDialog> overlay = myAPI::showProgressDialog(this, QString());
    co_await Utils::sleepMs(100);
    myAPI::closeProgressDialog(overlay);
    co_await Utils::sleepMs(50);
    if (!self)
        co_return;
    if (Navigator *nav = Navigator::of(self))
        nav->setRoot(new SplashScreen);
}

// Signs the user out after a confirmation. The timer stops first, then the stored sign-in values
// are removed from the preferences and from the secure store, and only after that does the login
// screen take over as root, so it does not start with the old values.
QCoro::Task<> HomePage::logout()
{
    QPointer<HomePage> self(this);
    const ConfirmDialog::Look look{QStringLiteral("logout"), QColor(0xD3, 0x2F, 0x2F), qtTrId("app.Confirm"),
                                   qtTrId("app.Cancel")};
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Logout"), qtTrId("app.ConfirmLogout"), look);
    if (!self || !yes)
        co_return;
    m_state->doStopTimer();
    MyApp::signingOut();
    {
        // The inner block ends the life of this store before the first wait below.
        PreferenceStore store;
        store.remove(prefs::Password);
        store.remove(prefs::UserName);
        store.remove(prefs::IsLoggedIn);
        store.remove(prefs::UserLevel);
        store.remove(prefs::UserGroup);
        store.remove(prefs::RememberMe);
        store.remove(prefs::SavedPassword);
        store.remove(prefs::AutoLogin);
        store.remove(prefs::RememberPassword);
    }
    // This loop uses nothing of the page and does not check for it, so the removals go on even if
    // the page is deleted during one of the waits. The check comes after them, before the
    // navigator is used.
    for (const char *k : {"user_password", "saved_username", "username", "remember_me"})
        co_await secureStore::remove(QString::fromLatin1(k));
    co_await Utils::sleepMs(100);
    if (!self || !shown())
        co_return;
    if (Navigator *nav = Navigator::of(self))
        nav->setRoot(new LoginScreen);
}

void HomePage::openServerSettings()
{
    m_state->doStopTimer();
    if (Navigator *nav = Navigator::of(this))
        nav->replace(new ServerSetting);
}

// Lets the user pick a theme and applies it behind a progress overlay. The callback writes the id
// into a shared optional, which stays empty when the picker is closed without a choice; the method
// then ends and changes nothing.
QCoro::Task<> HomePage::showThemeSelectionDialog()
{
    QPointer<HomePage> self(this);
    const QString current = DynamicThemeManager::instance().themeId();
    // The choice callback closes the picker with the chosen id.
    auto chosen = std::make_shared<std::optional<QString>>();
    auto *picker = new ThemeSelectionDialog(
        current,
        [chosen, this](const QString &id) {
            *chosen = id;
            // The picker is looked up by name because its variable is not yet set when this lambda
            // is made. The name must match the one given right after the constructor.
            if (auto *d = findChild<ThemeSelectionDialog *>(QStringLiteral("themePicker")))
                d->accept();
        },
        this);
    picker->setObjectName(QStringLiteral("themePicker"));
    co_await dialogs::run(picker);
    if (!self || !chosen->has_value())
        co_return;
    const QString id = **chosen;
    // Starts as the id, so a theme that is not in the list still gets a readable line in the
    // overlay.
    QString nameTh = id;
    for (const ThemeOption &o : ThemeManager::themes())
        if (o.id == id)
            nameTh = o.nameTh;
    QPointer<QDialog> overlay =
        myAPI::showProgressDialog(this, qtTrId("settings.themeChangedTo") + QStringLiteral(": ") + nameTh);
    // The waits keep the overlay up for 800 ms before and 500 ms after the change. The theme
    // manager is not part of the page, so the theme changes even if the page goes away during the
    // first wait.
    co_await Utils::sleepMs(800);
    co_await DynamicThemeManager::instance().changeTheme(id);
    if (!self)
        co_return;
    co_await Utils::sleepMs(500);
    myAPI::closeProgressDialog(overlay);
    co_await Utils::sleepMs(100);
}

// Sets the code in the state, the translation and the settings before drawing, so all three agree
// when redraw runs. The page shows the new language at once with the data it has, and doInitial
// then loads again.
QCoro::Task<> HomePage::chooseLanguage(QString code)
{
    QPointer<HomePage> self(this);
    if (!shown())
        co_return;
    m_state->languageCode = code;
    Translation::instance().switchLanguage(code); // also stores languageCode
    appSetting.languageCode = code;
    redraw();
    co_await m_state->doInitial();
}

void HomePage::showLanguageMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("languageMenu"));
    menu.setAccessibleName(m_languageButton->accessibleName());
    for (const QString &code : Translation::supportedLanguages()) {
        // Every code other than th gets the English caption, so another supported language needs
        // its own case here.
        QAction *a = menu.addAction(code == u"th" ? qtTrId("app.languageThai") : qtTrId("app.languageEnglish"));
        a->setData(code);
        a->setCheckable(true);
    }
    languagemenu::markCurrent(&menu, m_state->languageCode);
    // exec blocks until the menu closes and gives null when it is dismissed, which leaves the
    // language as it was. On a page 1000 wide the menu opens at (900, 60), under the right end of
    // the title row.
    QAction *chosen = menu.exec(mapToGlobal(QPoint(width() - 100, 60)));
    if (chosen)
        chooseLanguage(chosen->data().toString());
}

void HomePage::showCommandMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("commandMenu"));
    menu.setAccessibleName(m_menuButton->accessibleName());
    // Every entry has a drawn icon of the same size, so captions line up.
    auto add = [&](const char *icon, const QString &caption, const char *name, auto action) {
        QAction *a = menu.addAction(Icons::icon(QString::fromLatin1(icon), Qt::black, 22), caption, this, action);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // The actions capture at most the page and nothing from this function's stack, since a
    // coroutine they start can go on after exec has returned and the menu is gone.
    add("refresh", qtTrId("app.Restart"), "commandRestart", [this] { restart(); });
    add("logout", qtTrId("app.Logout"), "commandLogout", [this] { logout(); });
    add("settings", qtTrId("app.ServerSetting"), "commandServerSetting", [this] { openServerSettings(); });
    add("palette", qtTrId("settings.themeColor"), "commandTheme", [this] { showThemeSelectionDialog(); });
    add("info", qtTrId("menu.software_info"), "commandAbout", [this] { showAbout(); });
    add("help", qtTrId("app.Help"), "commandHelp", [] { launchURL(); });
    menu.exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

// Builds the manual's address from the stored host at the moment of the click, so a changed host
// counts at once, and leaves the opening to the system's own program.
void HomePage::launchURL()
{
    const QString host = prefs::get(prefs::SupportHost);
    const QString address = host + QStringLiteral("/Support/Tessaly/Manual/Tessaly.pdf");
    if (!QDesktopServices::openUrl(QUrl(address)))
        qWarning().noquote() << "Could not launch" << address;
}

void HomePage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutBand();
    // A change of height alone, or a resize that leaves the window's width as it was, keeps the
    // tiles and only places the band again.
    if (window()->width() != m_builtWidth)
        rebuildMenuArea();
}

// Places the band for the current scroll position. On a page 800 wide whose contents fit, the full
// height is 310; scrolled by 100 the clip is 210 high and the card's opacity is 154 / 254, about
// 0.61. From a scroll of 254 on, the clip stays at 56 and the card is invisible. The clip shrinks
// by as much as the content moves up, so the menu area stays joined to its lower edge until then.
void HomePage::layoutBand()
{
    const int full = std::max(width() >= 600 ? 310 : 300, m_band->minimumSizeHint().height());
    m_bandSpace->setFixedHeight(full);
    const int w = m_scroll->viewport()->width();
    m_band->setGeometry(0, 0, w, full);
    const int h = std::max(kCollapsedBand, full - m_scroll->verticalScrollBar()->value());
    m_bandClip->setGeometry(0, 0, w, h);
    // The test avoids a division by zero should the full height ever equal the collapsed one; the
    // band then counts as fully open.
    const qreal open = full > kCollapsedBand ? qreal(h - kCollapsedBand) / (full - kCollapsedBand) : 1.0;
    m_cardFade->setEnabled(open < 1.0);
    m_cardFade->setOpacity(open);
    // The clip and the scroll view are siblings, so the clip has to be on top to cover the start
    // of the content.
    m_bandClip->raise();
}

// The height visible now, which shrinks with scrolling, not the full height of the band inside the
// clip.
int HomePage::titleBandHeight() const { return m_bandClip->height(); }

// A vertical scroll bar that appears or goes away changes the viewport's width without resizing
// the page, so resizeEvent alone would leave the band too wide or too narrow. The event is only
// watched and still reaches the viewport.
bool HomePage::eventFilter(QObject *watched, QEvent *e)
{
    if (m_scroll && watched == m_scroll->viewport() && e->type() == QEvent::Resize)
        layoutBand();
    return QWidget::eventFilter(watched, e);
}

// The band is not inside the scroll area, so wheel events it leaves unhandled come up to the page.
// Passing them to the scroll bar moves the content, and its valueChanged signal then shrinks or
// opens the band.
void HomePage::wheelEvent(QWheelEvent *e)
{
    // Wheel turns over the band scroll the page beneath it.
    QApplication::sendEvent(m_scroll->verticalScrollBar(), e);
}

void HomePage::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Back) {
        // The page cannot be left; twice within 2 s closes the app, silently.
        Utils::backPressExits(m_lastBackPress);
        return;
    }
    if (e->key() == Qt::Key_F5) {
        m_state->refreshIncome();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HomePage::changeEvent(QEvent *e)
{
    // The title test keeps redraw from running before buildUi has made the labels it writes to.
    if (e->type() == QEvent::LanguageChange && m_title)
        redraw();
    QWidget::changeEvent(e);
}
