/*
 * Checks that sounds and speech report success or failure as a plain bool, whatever the machine
 * offers. awaitBool() turns the asynchronous answers of AudioPlay into values a test can compare,
 * and the speech tests drive a TtsHelper through init(), speakText() and dispose(). Expected
 * results depend on the audio device and speech engine found at run time. The test without modules
 * must stay first, since later tests may load them for the rest of the process.
 */
#include "AudioPlay.h"
#include "TestSettings.h"
#include "TtsHelper.h"
#include "../support/WithoutModules.h"
#include "shell/PreferenceStore.h"
#include "shell/SpeechModule.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTest>
#include <optional>

namespace {
// Runs the event loop until the task answers, for at most 20 seconds.
bool awaitBool(QCoro::Task<bool> task)
{
    std::optional<bool> out;
    // The task is a parameter, not a capture, so it moves into the coroutine's own frame and lives
    // as long as the coroutine.
    auto run = [&](QCoro::Task<bool> t) -> QCoro::Task<void> { out = co_await t; };
    run(std::move(task));
    (void)QTest::qWaitFor([&] { return out.has_value(); }, 20000);   // no answer reads as false
    return out.value_or(false);
}

// Plays the five sounds in turn: a braced list is evaluated left to right, and each call waits for
// its answer. The tests compare against lists of length 5, so a sound added here changes them too.
QList<bool> playEverySound()
{
    return {awaitBool(AudioPlay::playChime()), awaitBool(AudioPlay::playBarCode()),
            awaitBool(AudioPlay::playAlarm()), awaitBool(AudioPlay::playCashDrawer()),
            awaitBool(AudioPlay::playLogin())};
}
} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    // Qt Test calls this before every test function and every data row, so no stored language
    // leaks from one to the next.
    void init() { TestSettings::clear(); }

    // First: a module once loaded stays loaded.
    void withoutTheModulesNothingSounds()
    {
        brontel::test::WithoutModules none;
        QCOMPARE(playEverySound(), QList<bool>(5, false));
        TtsHelper tts;
        QVERIFY(!tts.init());
        // Even a failed init() settles the language, here on the Thai default.
        QCOMPARE(tts.language, QStringLiteral("th"));
        QVERIFY(!tts.speakText("สวัสดี"));
        QVERIFY(!tts.engine);
        tts.dispose();
    }

    void assetsExist_data()
    {
        QTest::addColumn<QString>("asset");
        for (const char *a : {"sounds/beep_alarm.wav", "sounds/barcode.wav", "sounds/cash_drawer.wav",
                              "sounds/marimba-bubble.wav", "sounds/Intro.wav"})
            QTest::newRow(a) << a;
    }
    void assetsExist()
    {
        QFETCH(QString, asset);
        QFile f(":/assets/" + asset);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A WAV file begins with the bytes RIFF, so this catches an asset that is present but is
        // not a sound.
        QCOMPARE(f.read(4), QByteArray("RIFF"));
    }

    void missingAssetReportsFalse()
    {
        QVERIFY(!awaitBool(AudioPlay::play("sounds/no_such_sound.wav")));
    }

    // With no audio device every sound reports false; with one it starts.
    void soundsReportWithoutThrowing()
    {
        const bool device = !QMediaDevices::defaultAudioOutput().isNull();
        // All five answers must agree, because they hang on the same default output.
        QCOMPARE(playEverySound(), QList<bool>(5, device));
    }

    void voiceTag_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");
        QTest::newRow("th") << "th" << "th-TH";
        QTest::newRow("en") << "en" << "en-US";
        QTest::newRow("en_US") << "en_US" << "en-US";
        QTest::newRow("en-US") << "en-US" << "en-US";
        // Matching is case-sensitive: EN is not taken for en and comes back unchanged, as does a
        // language without a mapping.
        QTest::newRow("EN") << "EN" << "EN";
        QTest::newRow("ja") << "ja" << "ja";
        QTest::newRow("empty") << "" << "";
    }
    void voiceTag()
    {
        QFETCH(QString, code);
        QFETCH(QString, tag);
        QCOMPARE(TtsHelper::voiceTag(code), tag);
    }

    void preferredEngine_data()
    {
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        // speechd wins although it is listed second, so preference beats the order of the list.
        QTest::newRow("Thai voice first") << QStringList{"flite", "speechd"} << "speechd";
        QTest::newRow("flite before others") << QStringList{"mock", "flite"} << "flite";
        QTest::newRow("else the first") << QStringList{"mock", "other"} << "mock";
        QTest::newRow("none") << QStringList{} << "";
    }
    void preferredEngine()
    {
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QCOMPARE(TtsHelper::preferredEngine(available), chosen);
    }

    void speechLanguageFollowsTheStore()
    {
        TtsHelper tts;
        QVERIFY(!tts.engine); // the engine starts with its first use
        // Set to something other than the default, so that the next check proves init() overwrote
        // it.
        tts.language = "en";
        tts.init(); // absent key: Thai
        QCOMPARE(tts.language, QStringLiteral("th"));
        prefs::set(prefs::languageCode, "en");
        // The result is not checked, as it depends on the engine; what counts is that speaking
        // re-read the stored language.
        tts.speakText("Pad Thai 60 baht");
        QCOMPARE(tts.language, QStringLiteral("en"));
        // Blank text says nothing and does not re-read the language.
        prefs::set(prefs::languageCode, "th");
        QVERIFY(!tts.speakText("   "));
        QVERIFY(!tts.speakText(""));
        QCOMPARE(tts.language, QStringLiteral("en"));
        tts.dispose();
    }

    void noEngineMeansFalse()
    {
        TtsHelper tts;
        const bool ready = tts.init();
        // The failure path can be tested only where no engine is ready.
        if (tts.engine && tts.engine->ready())
            QSKIP("a speech engine is available here");
        QVERIFY(!ready);
        QVERIFY(!tts.speakText("สวัสดี"));
        tts.dispose();
    }
};

// Creates a QApplication, whose event loop the waits in awaitBool() need.
QTEST_MAIN(TestSound)
#include "tst_sound.moc"
