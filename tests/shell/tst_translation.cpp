/*
 * Checks how the interface language is chosen, how its text catalogues are loaded, and how a
 * switch reaches stored settings and widgets on screen. Apart from the start-language table, the
 * tests share the one Translation instance, whose state lasts from test to test, so they set the
 * language or stored code they need first. Results are read through qtTrId, which returns the id
 * itself when no text is loaded, so a missing catalogue shows up as a bare id.
 */
#include "AppSetting.h"
#include "ReadAgainBar.h"
#include "TestSettings.h"
#include "Translation.h"
#include "shell/PreferenceStore.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestTranslation : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Qt Test calls this before every test function and every data row, so a language stored by
    // one row is cleared before the next.
    void init() { TestSettings::clear(); }

    // A stored "en" or "th" wins. Otherwise an English system gives "en" and the other systems
    // listed give "th", so "de_DE" and "C" both end at Thai. An unknown stored code counts as
    // nothing stored: "xx" with "en_US" gives "en".
    void startLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored, German system") << "" << "de_DE" << "th";
        QTest::newRow("nothing stored, Japanese system") << "" << "ja_JP" << "th";
        QTest::newRow("nothing stored, English system") << "" << "en_GB" << "en";
        QTest::newRow("nothing stored, US system") << "" << "en_US" << "en";
        QTest::newRow("nothing stored, Thai system") << "" << "th_TH" << "th";
        QTest::newRow("nothing stored, C locale") << "" << "C" << "th";
        QTest::newRow("stored en wins over Thai system") << "en" << "th_TH" << "en";
        QTest::newRow("stored th wins over English system") << "th" << "en_US" << "th";
        QTest::newRow("stored garbage falls back to system") << "xx" << "en_US" << "en";
    }
    // The system locale is passed in as an argument, so the result does not depend on the machine
    // running the test.
    void startLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(Translation::startLanguage(stored, system), expected);
    }

    // Only the chosen language's catalogues are loaded: a key missing there
    // shows itself and never the other language's text.
    void catalogues_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("save");
        QTest::newRow("th") << "th" << QStringLiteral("บันทึก");
        QTest::newRow("en") << "en" << QStringLiteral("Save");
    }
    void catalogues()
    {
        QFETCH(QString, lang);
        QFETCH(QString, save);
        auto &t = Translation::instance();
        // The spy has to exist before the switch, as it records just the signals sent after it was
        // made.
        QSignalSpy spy(&t, &Translation::languageChanged);
        QVERIFY(t.switchLanguage(lang));
        QCOMPARE(t.language(), lang);
        // One switch must announce itself exactly once, however many catalogues it loads.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(qtTrId("app.Save"), save);
        QCOMPARE(qtTrId("no.such.Key"), QStringLiteral("no.such.Key"));
        // The choice is remembered for the next start and mirrored in appSetting.
        QCOMPARE(prefs::stored(prefs::languageCode).value_or(QString()), lang);
        QCOMPARE(appSetting.languageCode, lang);
    }

    // init() runs twice on the same instance, so the second call must also replace the texts of
    // the first: the same id goes from "Close" to its Thai text.
    void initUsesTheStoredChoice()
    {
        prefs::set(prefs::languageCode, "en");
        Translation::instance().init();
        QCOMPARE(Translation::instance().language(), QStringLiteral("en"));
        QCOMPARE(qtTrId("app.Close"), QStringLiteral("Close"));
        prefs::set(prefs::languageCode, "th");
        Translation::instance().init();
        QCOMPARE(qtTrId("app.Close"), QStringLiteral("ปิด"));
    }

    // The first window loads its areas' catalogues alone; the others follow,
    // and then every text is there, none loaded twice over another.
    void firstWindowCataloguesThenTheRest()
    {
        prefs::set(prefs::languageCode, "th");
        // Naming areas limits what is loaded, so the ids checked below split into those present
        // now and one that still shows itself.
        Translation::instance().init({QStringLiteral("shell"), QStringLiteral("signin")});
        QCOMPARE(qtTrId("app.Close"), QStringLiteral("ปิด"));
        QCOMPARE(qtTrId("app.Version"), QStringLiteral("เวอร์ชัน"));
        // A sale screen's text is not there yet.
        QCOMPARE(qtTrId("app.AddToFavorites"), QStringLiteral("app.AddToFavorites"));
        // After this the id that came back bare has its text, and app.Close is read again to show
        // that it kept its own.
        Translation::instance().loadOthers();
        QCOMPARE(qtTrId("app.AddToFavorites"), QStringLiteral("เพิ่มในรายการโปรด"));
        QCOMPARE(qtTrId("app.Close"), QStringLiteral("ปิด"));
        // A switch afterwards loads the other language whole.
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
        QCOMPARE(qtTrId("app.AddToFavorites"), QStringLiteral("Add to favourites"));
        QCOMPARE(qtTrId("app.Version"), QStringLiteral("Version"));
    }

    // Qt's own standard buttons speak our language too.
    void standardButtons_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("th") << "th" << QStringLiteral("ตกลง") << QStringLiteral("ยกเลิก");
        QTest::newRow("en") << "en" << QStringLiteral("OK") << QStringLiteral("Cancel");
    }
    void standardButtons()
    {
        QFETCH(QString, lang);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QVERIFY(Translation::instance().switchLanguage(lang));
        // Built after the switch, so its buttons take their texts with the new language already in
        // place.
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // A button's text may carry & as a shortcut marker, so "&OK" is compared as "OK". text()
        // returns a copy, and the button itself is not changed.
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove('&'), ok);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
    }

    // A read-again bar on screen while the language is switched: its
    // button (text and accessible name) is the new language's.
    void readAgainFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("button");
        QTest::newRow("Thai to English") << "th" << "en" << "Read again";
        QTest::newRow("English to Thai") << "en" << "th" << "อ่านอีกครั้ง";
    }
    void readAgainFollowsTheLanguage()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, button);
        auto &t = Translation::instance();
        QVERIFY(t.switchLanguage(from));
        ReadAgainBar bar;
        bar.showFailure(QStringLiteral("GetTableOrderView.php"));
        bar.show();
        // Makes sure the label differs before the switch; if it already matched, the check after
        // the switch would prove nothing.
        QVERIFY(bar.button()->text() != button);
        QVERIFY(t.switchLanguage(to));
        // The bar may update through an event handled later, so this retries. The accessible name
        // is then compared without a further wait, so it has to change along with the text.
        QTRY_COMPARE(bar.button()->text(), button);
        QCOMPARE(bar.button()->accessibleName(), button);
    }

    void unsupportedCodeIsRefused()
    {
        auto &t = Translation::instance();
        // Sets a known language first, so that the refusal can be seen to leave both the current
        // language and the stored code at "th".
        QVERIFY(t.switchLanguage("th"));
        QVERIFY(!t.switchLanguage("fr"));
        QCOMPARE(t.language(), QStringLiteral("th"));
        QCOMPARE(prefs::stored(prefs::languageCode).value_or(QString()), QStringLiteral("th"));
    }
};

// The button box and the read-again bar are widgets, so the main() made here must create a
// QApplication.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
