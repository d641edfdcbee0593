#pragma once
// The reports' pickers: a calendar for a day, a grid of months for a month
// and a list of years for a year. Each completes with the picked value, or
// nothing when the user cancelled.

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace reports {
// A day between firstPickableDay() and lastPickableDay().
QCoro::Task<std::optional<QDate>> pickDay(QWidget *parent, QDate initial);
// The first day of a month between August 2015 and January 2101.
QCoro::Task<std::optional<QDate>> pickMonth(QWidget *parent, QDate initial);
// 1 January of a year between 2015 and 2101.
QCoro::Task<std::optional<QDate>> pickYear(QWidget *parent, QDate initial);
}

// Twelve month buttons under a year with arrows; a tap on a month picks it.
class MonthPicker : public QDialog
{
    Q_OBJECT
public:
    MonthPicker(QDate initial, QDate first, QDate last, QWidget *parent = nullptr);
    QDate picked() const { return m_picked; }
    int shownYear() const { return m_year; }
    void showYear(int year);
    QPushButton *monthButton(int month) const { return m_months.value(month - 1); }

private:
    void redraw();
    QDate m_initial;
    QDate m_first;
    QDate m_last;
    QDate m_picked;
    int m_year;
    QLabel *m_yearLabel = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    QList<QPushButton *> m_months;
};

// The years first..last in a list, the initial one selected; a tap picks.
class YearPicker : public QDialog
{
    Q_OBJECT
public:
    YearPicker(int initial, int first, int last, QWidget *parent = nullptr);
    int picked() const { return m_picked; }
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
    int m_picked = 0;
};
