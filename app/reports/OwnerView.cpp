/*
 * Draws a card per shop on a scrolling grid and keeps three rolling counters in each card up to
 * date. The state object reads the shops and figures: shopsChanged rebuilds the cards, while
 * figuresChanged only sets new texts on the counters that are there. Cards, counters and the
 * state's lists are matched by index alone, so they must keep the same order. A tap reaches
 * chooseShop through the event filter, and both that way and the back button end in leave, which
 * stops the state before going to the next page.
 */
#include "OwnerView.h"

#include "OwnerViewState.h"
#include "shell/ReadAgainBinding.h"
#include "ReportPage.h"

#include "shell/AudioPlay.h"
#include "shell/BackgroundMenu.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/RollingDigits.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Width reckoned for one column when the number of columns is worked out.
constexpr int kColumnWidth = 310;

// Builds a grey tile with icon and label above a counter. The counter is made by the caller and
// becomes a child of the tile, so it is destroyed together with the shop card around it.
QWidget *smallCard(const QString &icon, const QString &label, RollingDigits *digits, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("smallCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#smallCard { background: #F5F5F5; border-radius: 8px; }"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(8, 6, 8, 6);
    auto *head = new QHBoxLayout;
    auto *pic = new QLabel(card);
    pic->setPixmap(Icons::pixmap(icon, DynamicThemeManager::instance().colors().primary, 20));
    head->addWidget(pic);
    auto *text = new QLabel(label, card);
    head->addWidget(text, 1);
    col->addLayout(head);
    digits->setParent(card);
    col->addWidget(digits, 0, Qt::AlignRight);
    return card;
}

} // namespace

OwnerView::OwnerView(QWidget *parent)
    : QWidget(parent)
    , m_state(new OwnerViewState(this))
{
    setObjectName(QStringLiteral("OwnerView"));
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *bar = new ReportAppBar(qtTrId("app.OwnerView"), content);
    col->addWidget(bar);
    col->addWidget(bindReadAgain(m_state->reads(), content));
    m_scroll = new QScrollArea(content);
    m_scroll->setObjectName(QStringLiteral("shops"));
    m_scroll->setAccessibleName(qtTrId("app.OwnerView"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Scroll area, board and viewport are all kept from painting a background, so what lies behind
    // the page shows between the cards.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_board = new QWidget;
    m_board->setObjectName(QStringLiteral("board"));
    m_board->setStyleSheet(QStringLiteral("#board { background: transparent; }"));
    m_grid = new QGridLayout(m_board);
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(8);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_scroll->setWidget(m_board);
    m_scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(m_scroll, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundMenu(content, this));
    connect(bar, &ReportAppBar::backClicked, this, &OwnerView::leave);
    connect(m_state, &OwnerViewState::shopsChanged, this, &OwnerView::rebuildCards);
    connect(m_state, &OwnerViewState::figuresChanged, this, &OwnerView::updateFigures);
    connect(m_state, &OwnerViewState::chimed, this, [] { AudioPlay::playChime(); });
    // Started only after the signals are connected, so no change the first read reports can be
    // missed.
    m_state->doInitial();
}

// Whole columns that fit the width, at least one: 1000 / 310 gives 3, and 200 / 310 gives 0, which
// is raised to 1. Without that lower limit layoutCards would divide by zero on a narrow window.
int OwnerView::columns() const
{
    return qMax(1, width() / kColumnWidth);
}

// An index outside the list gives an empty list, so callers must check before they take a counter
// from it.
QList<RollingDigits *> OwnerView::counters(int shop) const
{
    return m_counters.value(shop);
}

// Throws all cards away and builds them anew from the shop list, then places them and fills in the
// figures already known.
void OwnerView::rebuildCards()
{
    // Deleting a card also deletes the counters inside it and takes it out of the grid. The
    // pointers in m_counters are dead from here on, so both lists are cleared before anything else
    // uses them.
    qDeleteAll(m_cards);
    m_cards.clear();
    m_counters.clear();
    const QColor primary = DynamicThemeManager::instance().colors().primary;
    for (int i = 0; i < m_state->cloudList.size(); ++i) {
        const CloudList &shop = m_state->cloudList[i];
        auto *card = new QWidget(m_board);
        card->setObjectName(QStringLiteral("shopCard"));
        card->setAccessibleName(shop.rgRemark);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#shopCard { background: white; border-radius: 10px; }"));
        card->setFixedHeight(210);
        card->setMinimumWidth(260);
        card->setMaximumWidth(320);
        card->setCursor(Qt::PointingHandCursor);
        // A plain QWidget has no click signal, so the view watches the card's events in
        // eventFilter.
        card->installEventFilter(this);
        auto *col = new QVBoxLayout(card);
        col->setContentsMargins(0, 0, 0, 4);
        auto *title = new QLabel(shop.rgRemark, card);
        title->setAlignment(Qt::AlignCenter);
        // The title repeats the card's 10px radius at its top corners; square corners would cover
        // the card's rounding.
        title->setStyleSheet(QStringLiteral("background: %1; color: white; font-size: 18pt; padding: 4px; "
                                            "border-top-left-radius: 10px; border-top-right-radius: 10px;")
                                 .arg(primary.name()));
        col->addWidget(title);
        auto *total = new RollingDigits(card);
        total->setObjectName(QStringLiteral("total"));
        total->setDuration(600);
        QFont tf = total->font();
        tf.setPointSize(22);
        tf.setBold(true);
        total->setFont(tf);
        col->addWidget(total, 0, Qt::AlignCenter);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(8, 0, 8, 0);
        auto *orders = new RollingDigits;
        orders->setObjectName(QStringLiteral("orders"));
        auto *sale = new RollingDigits;
        sale->setObjectName(QStringLiteral("sale"));
        for (RollingDigits *d : {orders, sale}) {
            d->setDuration(600);
            QFont f = d->font();
            f.setBold(true);
            d->setFont(f);
            QPalette p = d->palette();
            p.setColor(QPalette::WindowText, primary);
            d->setPalette(p);
        }
        row->addWidget(smallCard(QStringLiteral("print"), qtTrId("app.Order"), orders, card));
        row->addWidget(smallCard(QStringLiteral("payments"), qtTrId("app.Sale"), sale, card));
        col->addLayout(row);
        auto *db = new QLabel(shop.riDatabase + QLatin1Char(' '), card);
        db->setAlignment(Qt::AlignRight);
        db->setStyleSheet(QStringLiteral("font-size: 10pt; color: #616161;"));
        col->addWidget(db);
        m_cards.append(card);
        // The order total, orders, sale is relied on by updateFigures, which picks the counters by
        // position.
        m_counters.append({total, orders, sale});
    }
    layoutCards();
    updateFigures();
}

// Fills the grid row by row: with 3 columns, card 4 goes to row 1, column 1. Adding a card that is
// already in the grid moves it, so this can be called again after each change of width.
void OwnerView::layoutCards()
{
    const int cols = columns();
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / cols, i % cols);
}

// Copies the state's texts to the counters. A shop for which the state has no entry yet shows "0",
// while the "?" of a figure that was not read is passed on as it is.
void OwnerView::updateFigures()
{
    for (int i = 0; i < m_counters.size(); ++i) {
        m_counters[i][0]->setValueText(m_state->arSalary.value(i, QStringLiteral("0")));
        m_counters[i][1]->setValueText(m_state->arOrder.value(i, QStringLiteral("0")));
        m_counters[i][2]->setValueText(m_state->arSale.value(i, QStringLiteral("0")));
    }
}

void OwnerView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutCards();
}

bool OwnerView::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // Events of watched objects that are not cards give index -1 and take the normal way
        // below.
        const int index = m_cards.indexOf(qobject_cast<QWidget *>(watched));
        if (index >= 0) {
            chooseShop(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// When the state refuses the shop, nothing happens and the board goes on refreshing.
void OwnerView::chooseShop(int index)
{
    if (!m_state->switchShop(index))
        return;
    leave();
}

void OwnerView::leave()
{
    // After a shop switch the state is stopped already; stopping it a second time changes nothing.
    m_state->stop();
    if (Navigator *nav = Navigator::of(this))
        nav->replaceNamed(QStringLiteral("/home"));
}
