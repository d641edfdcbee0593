#include "AudioPlay.h"
#include "TestSettings.h"
#include "TtsHelper.h"
#include "shell/PreferenceStore.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTest>
#include <QTextToSpeech>
#include <optional>

namespace {
bool awaitBool(QCoro::Task<bool> task)
{
    std::optional<bool> out;
    auto run = [&](QCoro::Task<bool> t) -> QCoro::Task<void> { out = co_await t; };
    run(std::move(task));
    QTest::qWaitFor([&] { return out.has_value(); }, 20000);
    return out.value_or(false);
}
} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    TestSettings settings;

private slots:
    void init() { TestSettings::clear(); }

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
        QCOMPARE(awaitBool(AudioPlay::playChime()), device);
        QCOMPARE(awaitBool(AudioPlay::playBarCode()), device);
        QCOMPARE(awaitBool(AudioPlay::playAlarm()), device);
        QCOMPARE(awaitBool(AudioPlay::playCashDrawer()), device);
        QCOMPARE(awaitBool(AudioPlay::playLogin()), device);
    }

    void voiceTag_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");
        QTest::newRow("th") << "th" << "th-TH";
        QTest::newRow("en") << "en" << "en-US";
        QTest::newRow("en_US") << "en_US" << "en-US";
        QTest::newRow("en-US") << "en-US" << "en-US";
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

    void speechLanguageFollowsTheStore()
    {
        TtsHelper tts;
        tts.language = "en";
        tts.init(); // absent key: Thai
        QCOMPARE(tts.language, QStringLiteral("th"));
        prefs::set(prefs::languageCode, "en");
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
        if (tts.engine && tts.engine->state() != QTextToSpeech::Error)
            QSKIP("a speech engine is available here");
        QVERIFY(!tts.init());
        QVERIFY(!tts.speakText("สวัสดี"));
        tts.dispose();
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
