#pragma once
// A row of widgets that goes one under another when the row cannot hold
// them at their natural widths, so a bar never asks for more width than its
// widest item: a narrow screen gets a taller bar, never a wider window.

#include <QLayout>
#include <QList>

class WrapRow : public QLayout
{
public:
    explicit WrapRow(QWidget *parent = nullptr);
    ~WrapRow() override;

    // On one row the spare width goes before the last item (it sits at the
    // row's end), else after the items.
    void setLastAtEnd(bool atEnd) { m_lastAtEnd = atEnd; }
    // Whether the items lie side by side at this width (margins included).
    bool fitsOneRow(int width) const;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in `rect` (only measures unless `apply`); the height used.
    int arrange(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> shown() const;
    // The items side by side at their natural widths, margins included.
    int rowWidth() const;

    QList<QLayoutItem *> m_items;
    bool m_lastAtEnd = false;
};
