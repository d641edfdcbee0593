#pragma once
// The rows of the summary dialogs: position, description and amount.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

struct SummaryRow {
    QString description;
    QString amount;   // formatted "#,##0.00"
};

class SummaryRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(QList<SummaryRow> rows);
    const QList<SummaryRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Column 0 "1. ", column 1 the description, column 2 the amount.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<SummaryRow> m_rows;
};
