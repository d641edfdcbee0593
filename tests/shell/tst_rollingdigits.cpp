#include "RollingDigits.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

// Renders the counter as it is shown now.
static QImage shot(RollingDigits &w)
{
    return w.grab().toImage();
}

// A counter of the given size that shows text at rest, to compare against.
static QImage still(const QString &text, QSize size)
{
    RollingDigits w;
    w.setValueText(text);
    w.resize(size);
    return shot(w);
}

class TestRollingDigits : public QObject
{
    Q_OBJECT

private slots:
    // The first value shows at once, read and written the dashboard's way.
    void firstValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << "1,234.5" << "1,234.50";
        QTest::newRow("plain") << "100" << "100.00";
        QTest::newRow("millions") << "1234567.891" << "1,234,567.89";
        QTest::newRow("negative") << "-12.5" << "-12.50";
        QTest::newRow("spaces") << " 7 " << "7.00";
        QTest::newRow("leading point") << ".5" << "0.50";
        QTest::newRow("empty") << "" << "0.00";
        QTest::newRow("word") << "abc" << "0.00";
        QTest::newRow("absent value") << "null" << "0.00";
        QTest::newRow("exponent") << "1e5" << "0.00";
        QTest::newRow("infinity") << "inf" << "0.00";
        QTest::newRow("not a number") << "nan" << "0.00";
        QTest::newRow("two points") << "1.2.3" << "0.00";
        QTest::newRow("tiny negative") << "-0.001" << "0.00";
    }
    void firstValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        RollingDigits w;
        w.setValueText(text);
        QCOMPARE(w.text(), shown);
        QVERIFY(!w.isRolling());
        QCOMPARE(w.progress(), 1.0);
    }

    // A change rolls: it starts from the old picture, passes through frames
    // that are neither, and rests on exactly the picture of the new value.
    void rollsToNewValue_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("up, one digit") << "100" << "105";
        QTest::newRow("up, new thousands") << "999" << "1,520";
        QTest::newRow("down, fewer places") << "12,340.75" << "2,340.70";
        QTest::newRow("to negative") << "5" << "-7";
    }
    void rollsToNewValue()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        RollingDigits w;
        w.setDuration(6000); // slow enough to catch a frame mid-roll; shortened below
        w.setValueText(before);
        w.resize(w.sizeHint() + QSize(40, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage old = shot(w);
        QCOMPARE(old, still(before, w.size()));

        QSignalSpy finished(&w, &RollingDigits::rollFinished);
        w.setValueText(after);
        QVERIFY(w.isRolling());
        QCOMPARE(w.text(), RollingDigits::format(RollingDigits::numberOf(after)));
        const QImage target = still(after, w.size());
        QCOMPARE(shot(w), old); // nothing has moved yet

        QTRY_VERIFY_WITH_TIMEOUT(w.progress() > 0.3, 15000);
        QVERIFY(w.isRolling());
        const QImage middle = shot(w);
        QVERIFY(middle != old);
        QVERIFY(middle != target);

        w.setDuration(1); // a running roll follows a new duration
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRolling(), 20000);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(w.progress(), 1.0);
        QCOMPARE(shot(w), target);
    }

    void durationOfRoll()
    {
        RollingDigits w;
        w.setValue(1);
        w.setDuration(300);
        QCOMPARE(w.duration(), 300);
        QElapsedTimer clock;
        clock.start();
        w.setValue(2);
        QVERIFY(w.isRolling());
        w.setDuration(600); // highlighted while rolling: the roll takes the longer time
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRolling(), 20000);
        QVERIFY(clock.elapsed() >= 590);
        w.setDuration(-5);
        QCOMPARE(w.duration(), 0);
    }

    // Changes that arrive faster than a roll end on the latest value.
    void changeDuringRoll()
    {
        RollingDigits w;
        w.setValue(10);
        w.resize(w.sizeHint() + QSize(40, 0));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setValue(20);
        w.setValue(35.5);
        w.setValue(30);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRolling(), 20000);
        QCOMPARE(w.text(), QStringLiteral("30.00"));
        QCOMPARE(w.value(), 30.0);
        QCOMPARE(shot(w), still(QStringLiteral("30"), w.size()));
    }

    // A figure that reads the same (1500 and 1,500.00) does not roll.
    void sameFigureStays()
    {
        RollingDigits w;
        w.setValueText(QStringLiteral("1500"));
        w.setValueText(QStringLiteral("1,500.00"));
        QVERIFY(!w.isRolling());
        w.setValueText(QStringLiteral("abc"));
        QVERIFY(w.isRolling()); // reads as 0: a real change
        QCOMPARE(w.text(), QStringLiteral("0.00"));
    }

    // Tabular digits: the width depends on the number of places only.
    void tabularWidth()
    {
        RollingDigits ones, eights;
        ones.setValue(1111.11);
        eights.setValue(8888.88);
        QCOMPARE(ones.sizeHint(), eights.sizeHint());
        RollingDigits longer;
        longer.setValue(11111.11);
        QVERIFY(longer.sizeHint().width() > ones.sizeHint().width());
    }
};

QTEST_MAIN(TestRollingDigits)
#include "tst_rollingdigits.moc"
