// The accessible tree as a reader's client walks it: it learns a count in one
// call and asks for the children in the next ones, by then the tree may have
// changed. Asked by an index an object no longer reaches, the answer is no
// child; nothing in the app may read past its lists.
#include "shell/AccessibleTree.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// Finds the object of that name below iface, walking as a client does.
QAccessibleInterface *findByName(QAccessibleInterface *iface, const QString &name, int depth = 0)
{
    if (!iface || depth > 40)
        return nullptr;
    if (iface->text(QAccessible::Name) == name)
        return iface;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *found = findByName(iface->child(i), name, depth + 1))
            return found;
    return nullptr;
}

// Every child the count covers is there, knows its place and its parent;
// indexes past the count (and below zero) give no child.
void checkChildren(QAccessibleInterface *iface)
{
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *c = iface->child(i);
        QVERIFY2(c, qPrintable(QStringLiteral("child %1 of %2").arg(i).arg(count)));
        QCOMPARE(iface->indexOfChild(c), i);
        QCOMPARE(c->parent(), iface);
    }
    for (int stale : {count, count + 1, count + 2, count + 100, -1})
        QVERIFY2(!iface->child(stale), qPrintable(QStringLiteral("index %1 of %2").arg(stale).arg(count)));
}

QWidget *content(const QSize &size)
{
    auto *inner = new QWidget;
    inner->setFixedSize(size);
    auto *pay = new QPushButton(QStringLiteral("Pay"), inner);
    pay->setAccessibleName(QStringLiteral("Pay"));
    return inner;
}

} // namespace

class TestAccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { accessibletree::install(); }

    // The bars a scroll area shows, before and after its content changes.
    void scrollAreaChildrenAsTheyStand_data()
    {
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("after");
        QTest::addColumn<int>("countBefore");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("both bars hide") << QSize(900, 900) << QSize(50, 50) << 3 << 1;
        QTest::newRow("the vertical bar hides") << QSize(50, 900) << QSize(50, 50) << 2 << 1;
        QTest::newRow("bars show") << QSize(50, 50) << QSize(900, 900) << 1 << 3;
        QTest::newRow("no bars") << QSize(50, 50) << QSize(60, 60) << 1 << 1;
    }
    void scrollAreaChildrenAsTheyStand()
    {
        QFETCH(QSize, before);
        QFETCH(QSize, after);
        QFETCH(int, countBefore);
        QFETCH(int, countAfter);
        QScrollArea area;
        area.resize(200, 200);
        area.setWidget(content(before));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&area);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(iface->role(), QAccessible::Client);
        QCOMPARE(iface->childCount(), countBefore);
        checkChildren(iface);
        QCOMPARE(iface->child(0)->object(), area.viewport());
        QVERIFY(findByName(iface, QStringLiteral("Pay")));

        const int known = iface->childCount();
        area.widget()->setFixedSize(after);
        QTRY_COMPARE(iface->childCount(), countAfter);
        // The client still goes by the count it learnt.
        for (int i = 0; i < known + 2; ++i)
            QCOMPARE(iface->child(i) != nullptr, i < countAfter);
        checkChildren(iface);
        QVERIFY(findByName(iface, QStringLiteral("Pay")));
    }

    // A page that is switched away hides its scroll bars with it, as the
    // home page's menu does when the sale screen comes over it.
    void hiddenPageLosesItsBars()
    {
        QStackedWidget pages;
        pages.resize(300, 300);
        auto *area = new QScrollArea;
        area->setWidget(content(QSize(900, 900)));
        pages.addWidget(area);
        pages.addWidget(new QLabel(QStringLiteral("sale")));
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(area);
        QCOMPARE(iface->childCount(), 3);
        pages.setCurrentIndex(1);
        QCOMPARE(iface->childCount(), 1);
        QVERIFY(!iface->child(2));
        QVERIFY(!iface->child(1));
        QCOMPARE(iface->child(0)->object(), area->viewport());
    }

    // A scroll area of no more particular kind is answered the same way.
    void plainScrollArea()
    {
        QAbstractScrollArea area;
        area.resize(200, 200);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&area);
        QCOMPARE(iface->childCount(), 2);
        checkChildren(iface);
        QCOMPARE(iface->child(1)->object(), area.verticalScrollBar()->parentWidget());
        const QPoint inBar = area.verticalScrollBar()->mapToGlobal(QPoint(2, 2));
        QCOMPARE(iface->childAt(inBar.x(), inBar.y()), iface->child(1));
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QCOMPARE(iface->childCount(), 1);
        QVERIFY(!iface->child(1));
    }

    // An open menu is a child of the application, after its windows, and
    // is gone from it once closed.
    void openMenuIsInTheTree()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        const int windows = app->childCount();
        QMenu menu(&window);
        menu.addAction(QStringLiteral("Empty the cart"));
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(app->childCount(), windows + 1);
        QAccessibleInterface *last = app->child(windows);
        QVERIFY(last);
        QCOMPARE(last->object(), &menu);
        QCOMPARE(app->indexOfChild(last), windows);
        QVERIFY(findByName(last, QStringLiteral("Empty the cart")));
        menu.close();
        QTRY_COMPARE(app->childCount(), windows);
        QVERIFY(!app->child(windows));
    }
};

QTEST_MAIN(TestAccessibleTree)
#include "tst_accessible_tree.moc"
