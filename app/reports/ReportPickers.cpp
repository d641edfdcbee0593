/*
 * Runs the three pickers and holds the month and year dialogs. Each pick function creates a
 * dialog, passes it with a small read function to dialogs::take and awaits the answer, which is
 * the value read from the dialog or nothing. The month and year dialogs set their picked value
 * before calling accept(), so that it is there when read; the calendar dialog keeps none and is
 * asked for its selection.
 */
#include "ReportPickers.h"

#include "ReportFormat.h"

#include "shell/TitleDialogClose.h"
#include "shell/DialogResult.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

QCoro::Task<std::optional<QDate>> pickDay(QWidget *parent, QDate initial)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("dayPicker"));
    auto *col = new QVBoxLayout(d);
    auto *cal = new QCalendarWidget(d);
    cal->setObjectName(QStringLiteral("calendar"));
    cal->setAccessibleName(qtTrId("app.Date"));
    // The selected date has to lie within the limits, so both are set before it.
    cal->setMinimumDate(firstPickableDay());
    cal->setMaximumDate(lastPickableDay());
    cal->setSelectedDate(initial);
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *buttons = new QDialogButtonBox(d);
    auto *ok = buttons->addButton(qtTrId("app.OK"), QDialogButtonBox::AcceptRole);
    ok->setAccessibleName(qtTrId("app.OK"));
    auto *cancel = buttons->addButton(qtTrId("app.Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    // A double click or Enter on a day accepts at once; a single click only moves the selection
    // and waits for OK.
    QObject::connect(cal, &QCalendarWidget::activated, d, &QDialog::accept);
    col->addWidget(cal);
    col->addWidget(buttons);
    const auto read = [cal](QDialog &) { return cal->selectedDate(); };
    const std::optional<QDate> day = co_await dialogs::take(d, read);
    co_return day;
}

QCoro::Task<std::optional<QDate>> pickMonth(QWidget *parent, QDate initial)
{
    // With 1 January 2101 as the last day, January is the only month offered in that year.
    auto *d = new MonthPicker(initial, QDate(2015, 8, 1), QDate(2101, 1, 1), parent);
    const auto read = [](MonthPicker &p) { return p.picked(); };
    const std::optional<QDate> month = co_await dialogs::take(d, read);
    co_return month;
}

QCoro::Task<std::optional<QDate>> pickYear(QWidget *parent, QDate initial)
{
    auto *d = new YearPicker(initial.year(), 2015, 2101, parent);
    const auto read = [](YearPicker &p) { return QDate(p.picked(), 1, 1); };
    const std::optional<QDate> year = co_await dialogs::take(d, read);
    co_return year;
}

} // namespace reports

// The initial date may lie outside first..last: the shown year is then the nearest one allowed, so
// a date in 2012 opens at 2015 when first is in 2015.
MonthPicker::MonthPicker(QDate initial, QDate first, QDate last, QWidget *parent)
    : QDialog(parent)
    , m_initial(initial)
    , m_first(first)
    , m_last(last)
    , m_year(qBound(first.year(), initial.year(), last.year()))
{
    setObjectName(QStringLiteral("monthPicker"));
    auto *col = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_prev = new QPushButton(QStringLiteral("‹"), this);
    m_prev->setObjectName(QStringLiteral("previousYear"));
    m_prev->setToolTip(qtTrId("app.PreviousYear"));
    m_prev->setAccessibleName(qtTrId("app.PreviousYear"));
    m_next = new QPushButton(QStringLiteral("›"), this);
    m_next->setObjectName(QStringLiteral("nextYear"));
    m_next->setToolTip(qtTrId("app.NextYear"));
    m_next->setAccessibleName(qtTrId("app.NextYear"));
    m_yearLabel = new QLabel(this);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_yearLabel->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    head->addWidget(m_prev);
    head->addWidget(m_yearLabel, 1);
    head->addWidget(m_next);
    col->addLayout(head);
    auto *grid = new QGridLayout;
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) {
        auto *b = new QPushButton(locale.standaloneMonthName(m, QLocale::ShortFormat), this);
        b->setObjectName(QStringLiteral("month%1").arg(m));
        b->setAccessibleName(locale.standaloneMonthName(m, QLocale::LongFormat));
        b->setMinimumSize(72, 44);
        b->setCheckable(true);
        // Three months to a row: August, m = 8, gets row 7 / 3 = 2 and column 7 % 3 = 1.
        grid->addWidget(b, (m - 1) / 3, (m - 1) % 3);
        // m is fixed for each button, but m_year is read at the click, so the month counts in the
        // year then shown.
        connect(b, &QPushButton::clicked, this, [this, m] {
            m_picked = QDate(m_year, m, 1);
            accept();
        });
        m_months.append(b);
    }
    col->addLayout(grid);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    col->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_prev, &QPushButton::clicked, this, [this] { showYear(m_year - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showYear(m_year + 1); });
    // Needs all twelve buttons in m_months, so it runs after the loop.
    redraw();
}

void MonthPicker::showYear(int year)
{
    m_year = qBound(m_first.year(), year, m_last.year());
    redraw();
}

void MonthPicker::redraw()
{
    m_yearLabel->setText(QString::number(m_year));
    m_prev->setEnabled(m_year > m_first.year());
    m_next->setEnabled(m_year < m_last.year());
    for (int m = 1; m <= 12; ++m) {
        const QDate firstDay(m_year, m, 1);
        // The lower limit is moved to the first of its month, so a first day of 20 August still
        // leaves August open. The upper one needs no such step, as each month is compared by its
        // first day.
        const bool inRange = firstDay >= QDate(m_first.year(), m_first.month(), 1) && firstDay <= m_last;
        m_months[m - 1]->setEnabled(inRange);
        m_months[m - 1]->setChecked(m_year == m_initial.year() && m == m_initial.month());
    }
}

YearPicker::YearPicker(int initial, int first, int last, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("yearPicker"));
    setFixedHeight(300);
    auto *col = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("years"));
    m_list->setAccessibleName(qtTrId("app.Year"));
    for (int y = first; y <= last; ++y) {
        auto *item = new QListWidgetItem(QString::number(y), m_list);
        item->setTextAlignment(Qt::AlignCenter);
        if (y == initial)
            m_list->setCurrentItem(item);
    }
    // An initial year outside first..last matches no row, which can leave the list without a
    // current item to scroll to.
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem(), QAbstractItemView::PositionAtCenter);
    col->addWidget(m_list);
    // A tap, or the arrows and Enter; a tap that also activates picks once.
    const auto pick = [this](QListWidgetItem *item) {
        // accept() hides the dialog, so a second signal from the same tap ends here.
        if (!isVisible())
            return;
        m_picked = item->text().toInt();
        accept();
    };
    connect(m_list, &QListWidget::itemClicked, this, pick);
    connect(m_list, &QListWidget::itemActivated, this, pick);
}
