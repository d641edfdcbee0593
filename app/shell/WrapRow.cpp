/*
 * Lays its visible items out in one row when their preferred widths fit, and otherwise stacks them
 * at full width. arrange does both the measuring and the placing: heightForWidth and the size
 * hints run it without moving anything, and setGeometry runs it to place the items. Sharing one
 * routine keeps the reported height in step with the placement.
 */
#include "WrapRow.h"

#include <QWidget>

#include <algorithm>

WrapRow::WrapRow(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapRow::~WrapRow()
{
    // The layout owns its items until takeAt hands one to the caller; deleting a widget's item
    // does not delete the widget.
    qDeleteAll(m_items);
}

void WrapRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *WrapRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QList<QLayoutItem *> WrapRow::shown() const
{
    QList<QLayoutItem *> items;
    // Items of hidden widgets normally report empty, so they take up neither room nor a gap.
    for (QLayoutItem *i : m_items)
        if (!i->isEmpty())
            items.append(i);
    return items;
}

int WrapRow::rowWidth() const
{
    const QMargins m = contentsMargins();
    const QList<QLayoutItem *> items = shown();
    // Without items the number of gaps would come to -1, hence the lower bound of 0.
    int width = m.left() + m.right() + std::max(0, spacing()) * std::max(0, int(items.size()) - 1);
    for (const QLayoutItem *i : items)
        width += i->sizeHint().width();
    return width;
}

bool WrapRow::fitsOneRow(int width) const
{
    return rowWidth() <= width;
}

int WrapRow::arrange(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect inner = rect.marginsRemoved(m);
    const QList<QLayoutItem *> items = shown();
    const int gap = std::max(0, spacing());
    if (fitsOneRow(rect.width())) {
        int height = 0;
        int used = gap * std::max(0, int(items.size()) - 1);
        for (const QLayoutItem *i : items) {
            height = std::max(height, i->sizeHint().height());
            used += i->sizeHint().width();
        }
        if (apply) {
            // With an inner width of 300, items of 80 and 100 and a gap of 8, used is 188 and
            // spare 112; with m_lastAtEnd the second item starts at 200 and ends at 300.
            const int spare = std::max(0, inner.width() - used);
            int x = inner.left();
            for (int n = 0; n < items.size(); ++n) {
                // A lone item stays at the left.
                if (m_lastAtEnd && n == items.size() - 1 && n > 0)
                    x += spare;
                const QSize hint = items[n]->sizeHint();
                items[n]->setGeometry(QRect(x, inner.top() + (inner.height() - hint.height()) / 2, hint.width(), hint.height()));
                x += hint.width() + gap;
            }
        }
        return height + m.top() + m.bottom();
    }
    // One under another, each as wide as the row.
    int y = inner.top();
    for (int n = 0; n < items.size(); ++n) {
        QLayoutItem *i = items[n];
        const int h = i->hasHeightForWidth() ? i->heightForWidth(inner.width()) : i->sizeHint().height();
        if (apply)
            i->setGeometry(QRect(inner.left(), y, inner.width(), h));
        y += h + (n + 1 < items.size() ? gap : 0);
    }
    return y - inner.top() + m.top() + m.bottom();
}

int WrapRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapRow::minimumSize() const
{
    int width = 0;
    // Stacked items need only the widest minimum, which lets the layout shrink below its one-row
    // width.
    for (const QLayoutItem *i : shown())
        width = std::max(width, i->minimumSize().width());
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), heightForWidth(width + m.left() + m.right())};
}

QSize WrapRow::sizeHint() const
{
    const int width = rowWidth();
    return {width, heightForWidth(width)};
}

void WrapRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}
