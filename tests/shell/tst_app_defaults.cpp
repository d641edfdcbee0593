// What the app's own `Application` sets for every screen: a wheel turned over
// a form scrolls the form, not the closed combo box or spin box that happens
// to sit under the pointer (a box the user has tapped into takes the wheel),
// and the console of a normal run shows warnings, not the app's trace. The
// program makes the `Application` as main() does, before the cases run.
#include "shell/Application.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLoggingCategory>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QStringList>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {

// As the window system delivers a notch of the wheel (scrolling down): to the
// innermost widget under the pointer, spontaneous, so Qt passes it on to the
// parents when it is left unhandled.
void turnWheelDown(QWidget *over)
{
    const QPoint centre = over->rect().center();
    QWidget *target = over->childAt(centre);
    if (!target)
        target = over;
    const QPointF local = target->mapFrom(over, centre);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify() itself: sendEvent() would mark the event as the program's own.
    qApp->notify(target, &e);
}

QStringList g_printed;
QtMessageHandler g_previous = nullptr;

void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_printed << QString::fromLatin1(context.category) + QLatin1Char(' ') + text;
    if (type >= QtWarningMsg && g_previous)
        g_previous(type, context, text);
}

using Make = std::function<QWidget *(QWidget *)>;
using Read = std::function<QString(QWidget *)>;

} // namespace

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Read)

class TestAppDefaults : public QObject
{
    Q_OBJECT

private slots:
    // The trace (a reply's whole record among it) stays off the console;
    // warnings of real faults still reach it.
    void consoleShowsWarningsOnly()
    {
        g_printed.clear();
        g_previous = qInstallMessageHandler(keep);
        qDebug() << "res: {\"shop\": \"kq47208\"}";
        qInfo() << "theme loaded";
        qWarning() << "printer 127.0.0.2 does not answer";
        qInstallMessageHandler(g_previous);
        QCOMPARE(g_printed, QStringList{QStringLiteral("default printer 127.0.0.2 does not answer")});
        QVERIFY(!QLoggingCategory::defaultCategory()->isDebugEnabled());
    }

    void wheelScrollsTheFormUntilTheBoxIsTappedInto_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<Read>("read");
        QTest::newRow("closed combo box (start-up screen)") << Make([](QWidget *p) {
            auto *c = new QComboBox(p);
            c->addItems({QStringLiteral("Home"), QStringLiteral("Sale"), QStringLiteral("About")});
            return c;
        }) << Read([](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); });
        QTest::newRow("editable combo box") << Make([](QWidget *p) {
            auto *c = new QComboBox(p);
            c->setEditable(true);
            c->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
            return c;
        }) << Read([](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); });
        QTest::newRow("spin box") << Make([](QWidget *p) {
            auto *s = new QSpinBox(p);
            s->setRange(0, 100);
            s->setValue(50);
            return s;
        }) << Read([](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); });
        QTest::newRow("amount box") << Make([](QWidget *p) {
            auto *s = new QDoubleSpinBox(p);
            s->setRange(0, 1000);
            s->setValue(120.5);
            return s;
        }) << Read([](QWidget *w) { return QString::number(static_cast<QDoubleSpinBox *>(w)->value()); });
        QTest::newRow("date box") << Make([](QWidget *p) {
            return new QDateEdit(QDate(2024, 5, 17), p);
        }) << Read([](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); });
    }
    void wheelScrollsTheFormUntilTheBoxIsTappedInto()
    {
        QFETCH(Make, make);
        QFETCH(Read, read);
        QScrollArea area;
        area.resize(300, 200);
        auto *form = new QWidget;
        auto *rows = new QVBoxLayout(form);
        auto *name = new QLabel(QStringLiteral("User name"), form);
        rows->addWidget(name);
        QWidget *box = make(form);
        rows->addWidget(box);
        rows->addStretch();
        form->setMinimumHeight(1500);
        area.setWidget(form);
        area.setWidgetResizable(true);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *bar = area.verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // The first control of an opened form holds the focus without the
        // user having chosen it.
        area.activateWindow();
        box->setFocus(Qt::ActiveWindowFocusReason);
        const QString before = read(box);

        turnWheelDown(box);
        QCOMPARE(read(box), before);
        QVERIFY2(bar->value() > 0, "the form did not scroll");
        // Nor does the wheel hand the focus to a box the form had not given it.
        name->setFocusPolicy(Qt::StrongFocus);
        name->setFocus(Qt::OtherFocusReason);
        bar->setValue(0);
        turnWheelDown(box);
        QCOMPARE(read(box), before);
        QVERIFY2(!box->hasFocus(), "the wheel gave the box the focus");

        // Tapped into, the box takes the wheel itself.
        bar->setValue(0);
        box->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(box->hasFocus());
        turnWheelDown(box);
        QVERIFY2(read(box) != before, qPrintable(read(box)));
        QCOMPARE(bar->value(), 0);
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestAppDefaults t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_app_defaults.moc"
