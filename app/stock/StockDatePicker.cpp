/*
 * Shows a calendar in a dialog and hands the chosen day to a waiting coroutine. pick() creates the
 * dialog and waits on dialogs::take(), giving it a function that reads the selected day. OK ends
 * in accept(), Cancel in reject().
 */
#include "StockDatePicker.h"
#include "shell/DialogResult.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


StockDatePicker::StockDatePicker(QDate initial, QDate first, QDate last, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StockDatePicker"));
    setWindowTitle(qtTrId("app.Date"));
    auto *col = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setAccessibleName(qtTrId("app.Date"));
    m_calendar->setDateRange(first, last);
    // An initial day outside the range is moved to its nearer end: with a first day of 1 March, 28
    // February selects 1 March.
    m_calendar->setSelectedDate(initial);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Double-clicking a day or pressing Enter on it accepts at once; a plain click just selects
    // it.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    col->addWidget(m_calendar);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(cancel->text());
    auto *ok = new QPushButton(qtTrId("app.Ok"), this);
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(ok);
    col->addLayout(row);
}

QCoro::Task<std::optional<QDate>> StockDatePicker::pick(QWidget *parent, QDate initial, QDate first, QDate last)
{
    auto *dlg = new StockDatePicker(initial, first, last, parent);
    // The day is read through the reference passed in, so dlg itself is not touched after the
    // wait.
    const auto read = [](StockDatePicker &p) { return p.calendar()->selectedDate(); };
    const std::optional<QDate> day = co_await dialogs::take(dlg, read);
    co_return day;
}
