#pragma once
// The table picker: the zone's tables, free or taken, with their open amount.

#include "records/OrderTableModel.h"

#include <QDialog>
#include <QList>

class QPushButton;

class OrderTableDialog : public QDialog
{
    Q_OBJECT
public:
    OrderTableDialog(const QString &zoneText, const QList<OrderTableModel> &tables, QWidget *parent = nullptr);
    QList<QPushButton *> tiles() const { return m_tiles; }
    // Columns of the grid for a screen width: width / 180, at least 1.
    static int columnsFor(int screenWidth);

signals:
    // Closed by a table: its number, name and persons.
    void tablePicked(const QString &tableNo, const QString &tableName, const QString &personQty);
    void closedWithoutTable();

private:
    QList<QPushButton *> m_tiles;
};
