/*
 * Builds the list view and the pop-up menu that tile screens share; the caller supplies the model
 * and delegate and gets objects owned by their Qt parent.
 */
#include "TileGrid.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QMenu>

namespace sale {

QListView *makeTileGrid(QWidget *parent, const QString &objectName, const QString &accessibleName,
                        QAbstractItemModel *model, QAbstractItemDelegate *delegate)
{
    auto *grid = new QListView(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(accessibleName);
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    grid->setMovement(QListView::Static);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setUniformItemSizes(true);
    // setItemDelegate() and setModel() take no ownership. Reparenting makes the delegate die with
    // the grid, so each grid needs its own delegate, while the model stays with whoever owns it.
    delegate->setParent(grid);
    grid->setItemDelegate(delegate);
    grid->setModel(model);
    grid->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    return grid;
}

QMenu *makeTileMenu(QWidget *parent, const QString &objectName)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(objectName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 36px; padding: 6px 24px; }"));
    return menu;
}

} // namespace sale
