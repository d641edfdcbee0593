/*
 * Builds the widgets a sales report is made of and opens the pages, dialogs and menus reached from
 * it. A ReportPage stacks app bar, date bar, failure notice, cards and footer in one column; the
 * bars only emit clicks, and bindState and bindDayPickers connect the page to a ReportRangeState.
 * A picked day goes from the date bar through the picker into the state, whose signals then make
 * the page redraw or show a failure. Page and state can each be destroyed while a picker is open,
 * so the picking coroutine holds both weakly.
 */
#include "ReportPage.h"

#include "shell/ReadAgainBar.h"
#include "shell/ReadAgainBinding.h"

#include "ReportCards.h"
#include "ReportPickers.h"
#include "ReportRangeState.h"

#include "shell/ReadingStrip.h"
#include "shell/BackgroundApp.h"
#include "shell/ElidedLabel.h"
#include "shell/WrapRow.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/ScreenRegistry.h"
#include "shell/SnackBar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The tooltip doubles as the accessible name, because a button with only an icon has no text for a
// screen reader. The button is larger than its icon to leave more room to press.
QToolButton *iconButton(const QString &icon, const char *tooltipId, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon, Qt::white, 24));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(qtTrId(tooltipId));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(40, 40);
    return b;
}

QToolButton *dateLink(QWidget *parent, const char *accessibleId)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(qtTrId(accessibleId));
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 14pt; text-decoration: underline; "
                                    "border: none; padding: 2px 6px; }"));
    return b;
}

} // namespace

ReportAppBar::ReportAppBar(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appBar"));
    setProperty("role", QStringLiteral("appBar"));
    // A QWidget subclass paints a style sheet background only with this attribute set; the #appBar
    // selector below keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DynamicThemeManager::instance().colors().primary);
    setPalette(pal);
    setStyleSheet(QStringLiteral("#appBar { background: %1; }").arg(DynamicThemeManager::instance().colors().primary.name()));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 4, 8, 4);
    m_back = iconButton(QStringLiteral("arrow_back"), "shell.Back", this);
    m_back->setObjectName(QStringLiteral("back"));
    // Cut at its end rather than widen the bar past a narrow screen; its
    // accessible name keeps it whole.
    m_title = new ElidedLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setColor(Qt::white);
    QFont font = m_title->font();
    font.setPointSize(16);
    m_title->setFont(font);
    m_title->setAccessibleName(title);
    m_row->addWidget(m_back);
    // The stretch gives the title all spare width, which keeps the buttons from addAction at the
    // right end in the order they were added.
    m_row->addWidget(m_title, 1);
    connect(m_back, &QToolButton::clicked, this, &ReportAppBar::backClicked);
}

QToolButton *ReportAppBar::addAction(const QString &icon, const char *tooltipId)
{
    auto *b = iconButton(icon, tooltipId, this);
    m_row->addWidget(b);
    return b;
}

ReportDateBar::ReportDateBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dateBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#dateBar { background: %1; } QLabel { color: white; font-size: 14pt; }")
                      .arg(DynamicThemeManager::instance().colors().dark.name()));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(12, 4, 8, 4);
    m_row->setSpacing(0);
    // "Date <from>" and "to <to>" each keep together; on a narrow screen the
    // second goes under the first.
    auto *dates = new QWidget(this);
    auto *wrap = new WrapRow(dates);
    // Wraps a label and its link in one widget, so that the WrapRow moves them as a unit. Adding
    // the link to the row reparents it from dates to that widget, and the closing stretch keeps
    // both at the left when the part is wider than they need.
    const auto part = [dates](const QString &label, QToolButton *link) {
        auto *w = new QWidget(dates);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(new QLabel(label, w));
        row->addWidget(link);
        row->addStretch(1);
        return w;
    };
    m_from = dateLink(dates, "app.DateFrom");
    m_from->setObjectName(QStringLiteral("dateFrom"));
    m_to = dateLink(dates, "app.DateTo");
    m_to->setObjectName(QStringLiteral("dateTo"));
    wrap->addWidget(part(qtTrId("app.Date") + QLatin1Char(' '), m_from));
    wrap->addWidget(part(QStringLiteral("  ") + qtTrId("app.To") + QStringLiteral("  "), m_to));
    m_row->addWidget(dates, 1);
    connect(m_from, &QToolButton::clicked, this, &ReportDateBar::fromClicked);
    connect(m_to, &QToolButton::clicked, this, &ReportDateBar::toClicked);
}

void ReportDateBar::setDates(const QString &from, const QString &to)
{
    m_from->setText(from);
    m_to->setText(to);
}

QToolButton *ReportDateBar::addTrailingButton(const QString &icon, const char *tooltipId)
{
    auto *b = iconButton(icon, tooltipId, this);
    m_row->addWidget(b);
    return b;
}

ReportFooter::ReportFooter(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("footer"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#footer { background: %1; } QLabel { color: white; font-size: 14pt; font-weight: bold; }")
                      .arg(DynamicThemeManager::instance().colors().dark.name()));
    // The two totals side by side, or one under the other on a narrow screen.
    auto *row = new WrapRow(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->setLastAtEnd(true);
    m_left = new QLabel(this);
    m_left->setObjectName(QStringLiteral("footerLeft"));
    m_right = new QLabel(this);
    m_right->setObjectName(QStringLiteral("footerRight"));
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_left);
    row->addWidget(m_right);
}

void ReportFooter::setTexts(const QString &left, const QString &right)
{
    m_left->setText(left);
    m_left->setAccessibleName(left);
    m_right->setText(right);
    m_right->setAccessibleName(right);
}

ReportPage::ReportPage(const QString &title, int tileWidth, int tileHeight, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_appBar = new ReportAppBar(title, content);
    m_dateBar = new ReportDateBar(content);
    m_cards = new ReportCardView(tileWidth, tileHeight, content);
    m_cards->setObjectName(QStringLiteral("cards"));
    m_cards->setAccessibleName(title);
    m_reading = new ReadingStrip(m_cards);
    m_notice = new ReadAgainBar(content);
    m_footer = new ReportFooter(content);
    // setTexts does not change visibility, so a report with totals has to show the footer itself.
    m_footer->hide();
    col->addWidget(m_appBar);
    col->addWidget(m_dateBar);
    col->addWidget(m_notice);
    col->addWidget(m_cards, 1);
    col->addWidget(m_footer);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));
    connect(m_appBar, &ReportAppBar::backClicked, this, [this] { closeRoute(this); });
}

ReportPage::~ReportPage() = default;

void ReportPage::showFailure(const QString &message)
{
    m_notice->showFailure(message);
    showSnackBar(this, message);
}

void ReportPage::clearFailure()
{
    m_notice->clear();
}

void ReportPage::setBusy(bool busy)
{
    // In place: Back, the day pickers and Read again stay usable meanwhile.
    m_reading->setReading(busy);
}

namespace {

// Asks for one end of the range and stores the answer. The arguments are taken by value, so the
// coroutine keeps its own copies after the click handler has returned. A QPointer turns null when
// its object is destroyed, hence the second check after co_await, where either may be gone; the
// same test ends the coroutine when no day was picked.
QCoro::Task<> pickRangeDay(QPointer<ReportPage> page, QPointer<ReportRangeState> state, bool from)
{
    if (!page || !state)
        co_return;
    const QDateTime current = from ? state->dateFrom : state->dateTo;
    const std::optional<QDate> day = co_await reports::pickDay(page, current.date());
    if (!page || !state || !day)
        co_return;
    // The picked day becomes midnight, while a new state starts at the current moment. Choosing
    // the same day on a state still holding 14:20 therefore counts as a change and loads again;
    // choosing it once more compares midnight with midnight and changes nothing.
    const QDateTime picked(*day, QTime(0, 0));
    if (from)
        state->selectDateFrom(picked);
    else
        state->selectDateTo(picked);
}

} // namespace

// Signals sent before this call are missed, so bind before the first reload(). The state emits
// datesChanged ahead of reload(), so redraw must cope with new dates beside the old rows.
void ReportPage::bindState(ReportRangeState *state, std::function<void()> redraw)
{
    connect(state, &ReportRangeState::rowsChanged, this, redraw);
    connect(state, &ReportRangeState::datesChanged, this, redraw);
    connect(state, &ReportRangeState::loadFailed, this, &ReportPage::showFailure);
    bindReadAgain(m_notice, state->reads());
}

void ReportPage::bindDayPickers(ReportRangeState *state)
{
    QPointer<ReportRangeState> s(state);
    connect(m_dateBar, &ReportDateBar::fromClicked, this, [this, s] { pickRangeDay(this, s, true); });
    connect(m_dateBar, &ReportDateBar::toClicked, this, [this, s] { pickRangeDay(this, s, false); });
}

// The chart must not be null. setParent makes holder its owner, so it is deleted together with the
// page.
ChartPage::ChartPage(const QString &title, QWidget *chart, QWidget *parent)
    : QWidget(parent)
    , m_chart(chart)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *bar = new ReportAppBar(title, content);
    auto *holder = new QWidget(content);
    holder->setObjectName(QStringLiteral("chartHolder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#chartHolder { background: white; }"));
    auto *margin = new QVBoxLayout(holder);
    margin->setContentsMargins(16, 16, 16, 16);
    chart->setParent(holder);
    margin->addWidget(chart);
    col->addWidget(bar);
    col->addWidget(holder, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, this));
    connect(bar, &ReportAppBar::backClicked, this, [this] { closeRoute(this); });
}

namespace reports {

// Without a navigator for `from`, the page is shown by itself at the size of the window it came
// from, and it deletes itself on closing because nothing here keeps a pointer to it.
void pushPage(QWidget *from, QWidget *page)
{
    if (Navigator *nav = Navigator::of(from)) {
        nav->push(page, Navigator::Transition::Slide);
        return;
    }
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(from->window()->size());
    page->show();
}

void openSaleGroupDialog(QWidget *from, bool byPayment, const QStringList &a)
{
    // The check-out subsystem's dialogs, found through the screen registry.
    const QString code = byPayment ? QStringLiteral("ViewPaymentGroupDialog")
                                   : QStringLiteral("ViewOrderTypeGroupDialog");
    // The cast gives null for a null pointer as well as for a widget that is not a QDialog;
    // nothing is shown then.
    if (auto *dialog = qobject_cast<QDialog *>(screens::openWith(code, a, from->window())))
        openDialog(from, dialog);
}

void openDialog(QWidget *from, QDialog *dialog)
{
    // The flags must be passed along: setParent without them clears the window flag and would
    // embed the dialog in the window. Reparenting also hides a widget, so it comes before open(),
    // which shows the dialog and returns at once; the dialog then deletes itself when closed.
    dialog->setParent(from->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
}

} // namespace reports

#include <QMenu>

namespace reports {

void showChartMenu(QWidget *from, const QList<ChartEntry> &entries)
{
    auto *menu = new QMenu(from);
    menu->setObjectName(QStringLiteral("chartMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px; }"));
    for (const ChartEntry &e : entries) {
        QAction *a = menu->addAction(Icons::icon(e.icon, QColor(0x42, 0x42, 0x42), 24), e.label);
        // The builder is copied into the lambda, because popup() returns at once and the entries
        // may be gone when an action is triggered. The chart page is built only at that point, so
        // entries not chosen cost nothing.
        const auto build = e.page;
        QObject::connect(a, &QAction::triggered, from, [from, build] { pushPage(from, build()); });
    }
    const QWidget *w = from->window();
    // In a window 1280 wide the menu opens at x 1080, y 56 in window coordinates, which
    // mapToGlobal turns into the screen position popup() expects.
    menu->popup(w->mapToGlobal(QPoint(w->width() - 200, 56)));
}

} // namespace reports
