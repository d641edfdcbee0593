#pragma once
// A calendar for one day between a first and a last day.

#include <QDate>
#include <QDialog>

#include <optional>
#include <qcorotask.h>

class QCalendarWidget;

class StockDatePicker : public QDialog
{
    Q_OBJECT
public:
    StockDatePicker(QDate initial, QDate first, QDate last, QWidget *parent = nullptr);
    QCalendarWidget *calendar() const { return m_calendar; }

    // The picked day, or nothing when the picker was closed without one.
    static QCoro::Task<std::optional<QDate>> pick(QWidget *parent, QDate initial, QDate first, QDate last);

private:
    QCalendarWidget *m_calendar = nullptr;
};
