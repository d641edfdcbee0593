#pragma once
#include <QList>
#include <QMenu>
#include <QPair>
#include <QVariant>
#include <functional>

// A popup-menu entry that opens a sub-menu. Choosing a sub-menu entry closes
// the parent menu too and becomes its result (the entry's value).
class PopupMenuChildrenItem : public QMenu
{
    Q_OBJECT
public:
    using Entries = QList<QPair<QString, QVariant>>; // text, value
    using ItemBuilder = std::function<Entries()>;

    // Adds the entry to `menu`; the sub-menu is built each time it opens.
    PopupMenuChildrenItem(QMenu *menu, bool enabled, ItemBuilder itemBuilder, const QString &child,
                          int height = 48);

    // Runs `menu` at `pos` and returns the chosen value (invalid when none).
    static QVariant exec(QMenu *menu, const QPoint &pos);

private:
    void rebuild();
    void handleTap(QAction *chosen);
    ItemBuilder m_itemBuilder;
    QMenu *m_parentMenu;
    QVariant m_chosen;
};
