#pragma once
// The page of a sortable master list: cards with drag handles, "+" adds a
// row, a tap opens the one-field dialog to rename or take the row out of use.

#include <QWidget>

#include <qcoro/qcorotask.h>

class DataItemDialog;
class AdminListState;
class ReorderListView;

class MasterListPage : public QWidget
{
    Q_OBJECT
public:
    MasterListPage(const QString &title, AdminListState *state, QWidget *parent = nullptr);

    AdminListState *state() const { return m_state; }
    ReorderListView *view() const { return m_view; }
    // Opens the item dialog for a row, or for a new row with -1.
    DataItemDialog *doEditData(int index);

private:
    DataItemDialog *openDialog(int index, const QString &recordID, const QString &text);
    QCoro::Task<> saveFromDialog(QString mode, QString recordID, int index, QString name);

    AdminListState *m_state;
    ReorderListView *m_view = nullptr;
};

// The table list (menu code "Table").
class Seat : public MasterListPage
{
    Q_OBJECT
public:
    explicit Seat(QWidget *parent = nullptr);
};

// The order-type list (menu code "OrderType").
class OrderType : public MasterListPage
{
    Q_OBJECT
public:
    explicit OrderType(QWidget *parent = nullptr);
};
