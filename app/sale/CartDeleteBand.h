#pragma once
// The cart's delete confirmation: a swipe or mouse drag from right to left
// over a row, or a click on its delete cell, replaces the row with a band
// holding Close (the row comes back) and Delete (the line is deleted). A slip
// of the finger therefore never deletes a line by itself.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class ConfirmDismissible;
class QTableView;

class CartDeleteBand : public QObject
{
    Q_OBJECT
public:
    CartDeleteBand(QTableView *view, std::function<void(int row)> onDelete);

    // Shows the band over `row` (another band closes first).
    void show(int row);
    void close();
    // The row under the band, or -1.
    int row() const { return m_row; }
    ConfirmDismissible *band() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    std::function<void(int)> m_onDelete;
    QPointer<ConfirmDismissible> m_band;
    int m_row = -1;
    int m_pressRow = -1;
    QPoint m_pressAt;
};
