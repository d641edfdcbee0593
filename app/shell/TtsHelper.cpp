#include "TtsHelper.h"

#include "Modules.h"
#include "PreferenceStore.h"
#include "SpeechModule.h"

TtsHelper::TtsHelper(QObject *parent) : QObject(parent) {}

TtsHelper::~TtsHelper() = default;

QString TtsHelper::preferredEngine(const QStringList &available)
{
    // speech-dispatcher (with espeak-ng) speaks Thai; flite is English only.
    for (const QString &name : {QStringLiteral("speechd"), QStringLiteral("flite")})
        if (available.contains(name))
            return name;
    return available.value(0);
}

QString TtsHelper::voiceTag(const QString &code)
{
    if (code == QLatin1String("th"))
        return QStringLiteral("th-TH");
    if (code == QLatin1String("en") || code == QLatin1String("en_US") || code == QLatin1String("en-US"))
        return QStringLiteral("en-US");
    return code;
}

bool TtsHelper::ready()
{
    if (!engine && !m_looked) {
        // Looked for once: without the module or an engine the helper stays silent.
        m_looked = true;
        if (SpeechModule *voices = modules::get<SpeechModule>(speech::moduleName)) {
            const QString name = preferredEngine(voices->availableEngines());
            if (!name.isEmpty())
                engine.reset(voices->createEngine(name));
        }
    }
    return engine && engine->ready();
}

void TtsHelper::applyLanguage()
{
    if (ready())
        engine->setLocale(QLocale(voiceTag(language)));
}

bool TtsHelper::init()
{
    language = prefs::get(prefs::languageCode);
    if (!ready())
        return false;
    // The app's voice settings are rate 0.5, volume 1.0, pitch 1.0 on a scale
    // where 0.5 and 1.0 are normal; Qt's normal rate and pitch are 0.
    engine->setRate(0.0);
    engine->setVolume(1.0);
    engine->setPitch(0.0);
    applyLanguage();
    return ready();
}

bool TtsHelper::speakText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    language = prefs::stored(prefs::languageCode).value_or(language);
    if (!ready())
        return false;
    applyLanguage();
    engine->stop();
    engine->say(text);
    return ready();
}

void TtsHelper::dispose()
{
    if (engine && engine->ready())
        engine->stop();
}
