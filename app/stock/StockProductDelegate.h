#pragma once
// Draws a product item as a card: picture, type, name and its figures.

#include <QStyledItemDelegate>

class StockProductDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Look { StockCard, Search };
    explicit StockProductDelegate(Look look, QObject *parent = nullptr);

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Draws the picture, or the missing-picture box, into r (top corners rounded).
    static void paintPicture(QPainter *p, const QRect &r, const QString &url, bool roundAll = false);

private:
    Look m_look;
};
