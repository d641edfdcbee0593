#pragma once
// Picking a day in an open date picker as a user does: the month arrows and
// a click on the day then OK, a double-click on the day, or the arrow keys
// and Enter. Header only, for widget tests.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace brontel::test {

// The visible dialog named `name`, or nullptr.
inline QDialog *visibleDialog(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == name)
            return d;
    return nullptr;
}

// Clicks the button of `dialog` whose text is `text`; false when none.
inline bool clickButton(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

// The cell of `day` in the calendar's shown month. Days 15 to 21 are shown
// once in any month's grid; use those.
inline QModelIndex calendarCell(QTableView *view, int day)
{
    const QAbstractItemModel *m = view->model();
    for (int r = 1; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toInt() == day)
                return m->index(r, c);
    return {};
}

// Picks `target` in the calendar of the open `picker`: how is "click" (then
// the button `okText`), "double-click" or "keys". false when a step could not be done.
inline bool pickInCalendar(QDialog *picker, const QDate &target, const QString &how, const QString &okText)
{
    auto *calendar = picker->findChild<QCalendarWidget *>();
    auto *view = calendar ? calendar->findChild<QTableView *>() : nullptr;
    if (!view)
        return false;
    if (how == QLatin1String("keys")) {
        view->setFocus();
        while (calendar->selectedDate().daysTo(target) <= -7)
            QTest::keyClick(view, Qt::Key_Up);
        while (calendar->selectedDate().daysTo(target) >= 7)
            QTest::keyClick(view, Qt::Key_Down);
        while (calendar->selectedDate() > target)
            QTest::keyClick(view, Qt::Key_Left);
        while (calendar->selectedDate() < target)
            QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Return);
        return true;
    }
    const auto shown = [calendar] { return QDate(calendar->yearShown(), calendar->monthShown(), 1); };
    const QDate month(target.year(), target.month(), 1);
    for (int turns = 0; shown() != month && turns < 60; ++turns) {
        auto *arrow = calendar->findChild<QToolButton *>(shown() > month ? QStringLiteral("qt_calendar_prevmonth")
                                                                         : QStringLiteral("qt_calendar_nextmonth"));
        if (!arrow)
            return false;
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    const QModelIndex cell = calendarCell(view, target.day());
    if (!cell.isValid())
        return false;
    const QPoint at = view->visualRect(cell).center();
    if (how == QLatin1String("double-click")) {
        // As the platform delivers one: the first press and release pick
        // the day, the second press comes as the double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return calendar->selectedDate() == target && clickButton(picker, okText);
}

} // namespace brontel::test
