/*
 * Adds a sub-menu to a popup menu and carries the value chosen in it out as the parent's result.
 * The builder fills the sub-menu at construction and again at each opening. A tap stores the
 * entry's value in m_chosen and closes the parent, and exec() falls back on m_chosen when the
 * parent returns no action.
 */
#include "PopupMenuChildrenItem.h"

#include <QAction>

PopupMenuChildrenItem::PopupMenuChildrenItem(QMenu *menu, bool enabled, ItemBuilder itemBuilder,
                                             const QString &child, int height)
    : QMenu(child, menu), m_itemBuilder(std::move(itemBuilder)), m_parentMenu(menu)
{
    setObjectName(QStringLiteral("PopupMenuChildrenItem"));
    menuAction()->setEnabled(enabled);
    menu->addMenu(this);
    // The entry's own row: at least `height` high, 16 of horizontal padding.
    menu->setStyleSheet(menu->styleSheet()
                        + QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }").arg(height - 16));
    connect(this, &QMenu::aboutToShow, this, &PopupMenuChildrenItem::rebuild);
    connect(this, &QMenu::triggered, this, &PopupMenuChildrenItem::handleTap);
    // Without this reset, a choice from an earlier run would be returned by exec() after the menu
    // is dismissed.
    connect(menu, &QMenu::aboutToShow, this, [this] { m_chosen = QVariant(); });
    rebuild();
}

void PopupMenuChildrenItem::rebuild()
{
    clear();
    if (!m_itemBuilder)
        return;
    for (const auto &[text, value] : m_itemBuilder())
        addAction(text)->setData(value);
}

// A choice in the sub-menu closes the parent menu too, with that choice.
void PopupMenuChildrenItem::handleTap(QAction *chosen)
{
    m_chosen = chosen ? chosen->data() : QVariant();
    if (m_parentMenu->isVisible())
        m_parentMenu->close();
}

QVariant PopupMenuChildrenItem::exec(QMenu *menu, const QPoint &pos)
{
    if (QAction *chosen = menu->exec(pos))
        return chosen->data();
    // An entry whose value is an invalid QVariant counts as no choice here.
    for (auto *sub : menu->findChildren<PopupMenuChildrenItem *>(QString(), Qt::FindDirectChildrenOnly))
        if (sub->m_chosen.isValid())
            return sub->m_chosen;
    return {};
}
