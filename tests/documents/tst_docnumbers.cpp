// Document, receipt and point-of-sale numbers drawn from the real stand-in
// service, one call at a time and many at once.
#include "CallRunner.h"
#include "ServiceFixture.h"

#include "client/CatalogueApi.h"
#include "documents/DocNumbers.h"
#include "shell/PreferenceStore.h"

#include <QSet>
#include <QTest>

using namespace brontel::test;

// Draws numbers through the client API and mostly compares them with one another, because the shop
// and its counters last for the whole run. Only the shop created inside cloudChosenAtEveryCall has
// a known first number.
class TestDocNumbers : public QObject
{
    Q_OBJECT

    const QString kShop = QStringLiteral("numbers_shop");

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;

    // Runs one call to its end and logs why it failed. A failure comes back as a marker text, not
    // as an empty string, so pointOfSaleNumber can tell it from a terminal that has no number yet.
    static QString draw(QCoro::Task<QString> task)
    {
        const auto out = run(std::move(task));
        if (!out.value)
            qWarning() << "call failed:" << out.why();
        return out.value.value_or(QStringLiteral("<failed>"));
    }

private slots:
    // Runs once, before the tests; a failed check here keeps all of them from running.
    void initTestCase()
    {
        ServiceFixture::Options o;
        o.seedDemo = false;
        m_service = std::make_unique<ServiceFixture>(o);
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
        QVERIFY(m_service->createCloud(kShop));
    }

    // An empty shop of our own: its numbers start from nothing.
    void init()
    {
        // Repeated before every test function and data row, so the shop chosen by
        // cloudChosenAtEveryCall does not carry over into another test.
        m_prefs->pointAt(*m_service);
        prefs::set(prefs::CloudID, kShop);
    }

    void documentTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("known");
        for (const char *t : {"ODR", "SDP", "SDS", "SIR", "CKL", "LGN", "CST"})
            QTest::newRow(t) << QString::fromLatin1(t) << true;
        QTest::newRow("unknown type gives the failure result") << QStringLiteral("XYZ") << false;
    }

    void documentTypes()
    {
        QFETCH(QString, type);
        QFETCH(bool, known);
        if (!known) {
            // No number for it: a failure the caller sees, never a made-up one.
            QVERIFY(!run(myAPI::getDocNo(type)).value);
            return;
        }
        // Two draws in a row: both must carry the type as prefix, and the second must differ, so a
        // counter that does not move on is noticed.
        const QString a = draw(myAPI::getDocNo(type));
        const QString b = draw(myAPI::getDocNo(type));
        QVERIFY2(a.startsWith(type), qPrintable(a));
        QVERIFY2(b.startsWith(type), qPrintable(b));
        QVERIFY(a != b);
    }

    // Many terminals saving at once never share a number.
    void concurrentDrawsAreDistinct()
    {
        // 30 calls are started before any is waited for: i % 3 is 0 for 8 of the first 24, which
        // draw CKL, the other 16 draw ODR, and 6 more draw receipt numbers for one terminal.
        QList<std::shared_ptr<Outcome<QString>>> outs;
        for (int i = 0; i < 24; ++i)
            outs << start(myAPI::getDocNo(i % 3 ? QStringLiteral("ODR") : QStringLiteral("CKL")));
        for (int i = 0; i < 6; ++i)
            outs << start(myAPI::getPosNo(QStringLiteral("till-A")));
        QVERIFY(spinUntil([&] {
            return std::all_of(outs.begin(), outs.end(), [](const auto &o) { return o->done; });
        }, 60000));
        // One set for all three sequences, so a receipt number equal to a document number fails
        // too, not just a repeat within one type.
        QSet<QString> seen;
        for (const auto &o : outs) {
            QVERIFY2(o->value, qPrintable(o->error.value_or("?")));
            QVERIFY(!o->value->isEmpty());
            QVERIFY2(!seen.contains(*o->value), qPrintable("handed out twice: " + *o->value));
            seen.insert(*o->value);
        }
    }

    // Receipt numbers run per terminal.
    void receiptNumbersPerTerminal()
    {
        const QString a1 = draw(myAPI::getPosNo(QStringLiteral("till-B")));
        const QString a2 = draw(myAPI::getPosNo(QStringLiteral("till-B")));
        const QString c1 = draw(myAPI::getPosNo(QStringLiteral("till-C")));
        QVERIFY(!a1.isEmpty() && !a2.isEmpty() && !c1.isEmpty());
        QVERIFY(a1 != a2);
        // Also distinct across terminals: the first number of one may not equal the first of
        // another.
        QVERIFY(a1 != c1);
        // A terminal name with spaces must yield no value; run() is used directly because draw()
        // would turn the failure into text.
        QVERIFY(!run(myAPI::getPosNo(QStringLiteral("no spaces allowed"))).value);
    }

    // A terminal gets a point-of-sale number once and keeps it; its title
    // shows only after that.
    void pointOfSaleNumber()
    {
        const QString dev = QStringLiteral("till-new-1");
        // Must come before buildPosID: asking for an unknown terminal succeeds with an empty
        // answer and assigns nothing.
        QCOMPARE(draw(myAPI::getPosID(dev)), QString());
        const QString first = draw(myAPI::buildPosID(dev));
        QVERIFY(!first.isEmpty());
        // Building again for the same terminal returns the number it already has instead of
        // drawing another.
        QCOMPARE(draw(myAPI::buildPosID(dev)), first);
        QVERIFY(!draw(myAPI::getPosID(dev)).isEmpty());
        const QString other = draw(myAPI::buildPosID(QStringLiteral("till-new-2")));
        QVERIFY(!other.isEmpty());
        QVERIFY(other != first);
    }

    void productCodes()
    {
        const QString a = draw(myAPI::getProductRunning());
        const QString b = draw(myAPI::getProductRunning());
        QVERIFY2(a.startsWith(QStringLiteral("PDR")), qPrintable(a));
        QVERIFY(a != b);
    }

    // Another shop's numbers come from its own database.
    void cloudChosenAtEveryCall()
    {
        QVERIFY(m_service->createCloud(QStringLiteral("second_shop")));
        // Draws in the first shop before switching. If the client went on using that shop, the
        // next LGN number would be at least its second and could not end in 0001.
        const QString here = draw(myAPI::getDocNo(QStringLiteral("LGN")));
        prefs::set(prefs::CloudID, QStringLiteral("second_shop"));
        const QString there = draw(myAPI::getDocNo(QStringLiteral("LGN")));
        QVERIFY(!here.isEmpty() && !there.isEmpty());
        // A fresh database starts its own sequence at 1.
        QVERIFY2(there.endsWith(QStringLiteral("0001")), qPrintable(there));
        // Reads the counter straight from the second shop's database: 1 means the single draw was
        // counted there, and the one made before the switch was not.
        QCOMPARE(m_service->scalar(QStringLiteral("SELECT LastNo FROM doc_counter WHERE DocType = 'LGN'"),
                                   {}, QStringLiteral("second_shop")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(TestDocNumbers)
#include "tst_docnumbers.moc"
