#include "AccessibleTree.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QScrollBar>
#include <QWidget>

namespace accessibletree {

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
        index -= windows;
        return index < open.size() ? QAccessible::queryAccessibleInterface(open.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int i = QAccessibleApplication::indexOfChild(child);
        if (i >= 0 || !child)
            return i;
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

// The same children a reader knows from Qt's scroll areas (the viewport, then
// the bars that show and the corner widget), but asked by an index the list
// no longer reaches, the answer is no child. A client learns the count in one
// call and asks for the children in the next ones; a scroll bar can hide in
// between (the content got shorter, or the page holding the area was hidden).
class ScrollArea : public QAccessibleWidget
{
public:
    explicit ScrollArea(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport(); }

    int childCount() const override { return int(parts().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList now = parts();
        return index >= 0 && index < now.size() ? QAccessible::queryAccessibleInterface(now.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(parts().indexOf(static_cast<QWidget *>(child->object())));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!area()->isVisible())
            return nullptr;
        for (QWidget *part : parts())
            if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(part);
        return nullptr;
    }

private:
    QAbstractScrollArea *area() const { return static_cast<QAbstractScrollArea *>(widget()); }

    QWidgetList parts() const
    {
        QWidgetList list;
        if (QWidget *viewport = area()->viewport())
            list << viewport;
        // A bar sits in a container of Qt's; the container is what a reader
        // meets in the tree, as with Qt's own interface.
        for (QScrollBar *bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()})
            if (bar && bar->isVisible() && bar->parentWidget() && bar->parentWidget() != area())
                list << bar->parentWidget();
        if (QWidget *corner = area()->cornerWidget(); corner && corner->isVisible())
            list << corner;
        return list;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (object == qApp && className == QLatin1String("QApplication"))
        return new ApplicationWithPopups;
    if (object && object->isWidgetType()
        && (className == QLatin1String("QScrollArea") || className == QLatin1String("QAbstractScrollArea")))
        return new ScrollArea(static_cast<QWidget *>(object));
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

} // namespace accessibletree
