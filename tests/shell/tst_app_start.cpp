// The app's tree as a screen reader's client meets it from the first widget
// on: the program makes the app's own `Application` and nothing else before
// the cases run, as main() does. The first scroll area made already answers
// for what it holds now, and the application lists its open menus.
#include "shell/Application.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// True when the application's interface lists `popup` among its children.
bool applicationLists(QWidget *popup)
{
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    if (!app)
        return false;
    for (int i = 0; i < app->childCount(); ++i)
        if (QAccessibleInterface *c = app->child(i); c && c->object() == popup)
            return true;
    return false;
}

} // namespace

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    // The program's first widget is a scroll area, asked for by a client at
    // once; its bars hide between the client's count and its questions.
    void firstScrollAreaAnswersForWhatItHolds()
    {
        QScrollArea area;
        area.resize(200, 200);
        auto *inner = new QLabel(QStringLiteral("Pay"));
        inner->setFixedSize(900, 900);
        area.setWidget(inner);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&area);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(iface->childCount(), 3);

        // The same mending reaches the application: the tree's interfaces
        // were in place before this area's was made (asked past its count,
        // Qt's own interface would read beyond its list).
        QMenu menu;
        menu.addAction(QStringLiteral("Ledger"));
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(applicationLists(&menu));
        menu.close();

        inner->setFixedSize(50, 50);
        QTRY_COMPARE(iface->childCount(), 1);
        for (int stale : {1, 2, 3})
            QVERIFY2(!iface->child(stale), qPrintable(QString::number(stale)));
        QCOMPARE(iface->child(0)->object(), area.viewport());
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestAppStart t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_app_start.moc"
