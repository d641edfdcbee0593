#pragma once
// The tile grids of the table board and the order list: a static icon-mode
// list on a transparent ground, and the held tile's pop-up menu.

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QMenu;
class QString;
class QWidget;

namespace sale {

QListView *makeTileGrid(QWidget *parent, const QString &objectName, const QString &accessibleName,
                        QAbstractItemModel *model, QAbstractItemDelegate *delegate);
// A pop-up menu with touch-sized entries that deletes itself when closed.
QMenu *makeTileMenu(QWidget *parent, const QString &objectName);

} // namespace sale
