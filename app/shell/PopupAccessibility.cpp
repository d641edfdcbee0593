/*
 * Replaces Qt's accessible object for the application with one that appends the visible popup
 * windows to the children Qt reports. install() registers a factory that answers for the
 * application object alone. The child overrides share one numbering, Qt's own children first and
 * the popups after them, and build the popup list afresh whenever they need it.
 */
#include "PopupAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QWidget>

namespace popupaccessibility {

namespace {

class ApplicationWithPopups : public QAccessibleApplication
{
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(popups().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QWidget *> open = popups();
        // With 2 windows and 1 open popup, index 2 becomes 0, the popup, and index 3 becomes 1,
        // which yields null.
        index -= windows;
        return index < open.size() ? QAccessible::queryAccessibleInterface(open.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int i = QAccessibleApplication::indexOfChild(child);
        if (i >= 0 || !child)
            return i;
        // An object that is not a widget casts to null, which is never listed, so the result is
        // -1.
        const int p = int(popups().indexOf(qobject_cast<QWidget *>(child->object())));
        return p < 0 ? -1 : QAccessibleApplication::childCount() + p;
    }

private:
    static QList<QWidget *> popups()
    {
        QList<QWidget *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::Popup && w->isVisible())
                open << w;
        return open;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (object == qApp && className == QLatin1String("QApplication"))
        return new ApplicationWithPopups;
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

} // namespace popupaccessibility
