#include "PopupMenuChildrenItem.h"

#include <QAction>

PopupMenuChildrenItem::PopupMenuChildrenItem(QMenu *menu, bool enabled, ItemBuilder itemBuilder,
                                             const QString &child, int height)
    : QMenu(child, menu), m_itemBuilder(std::move(itemBuilder))
{
    setObjectName(QStringLiteral("PopupMenuChildrenItem"));
    menuAction()->setEnabled(enabled);
    menu->addMenu(this);
    // The entry's own row: at least `height` high, 16 of horizontal padding.
    menu->setStyleSheet(menu->styleSheet()
                        + QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }").arg(height - 16));
    connect(this, &QMenu::aboutToShow, this, &PopupMenuChildrenItem::rebuild);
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

QVariant PopupMenuChildrenItem::exec(QMenu *menu, const QPoint &pos)
{
    QAction *chosen = menu->exec(pos);
    return chosen ? chosen->data() : QVariant();
}
