#pragma once
// The speech module's interface: the platform's speech engines (Qt
// TextToSpeech), loaded with the first announcement. Header only, so the
// module needs nothing of the app.

#include <QLocale>
#include <QObject>
#include <QStringList>

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // False once the engine has failed.
    virtual bool ready() const = 0;
    // Qt's scales: rate and pitch -1..1 (0 normal), volume 0..1.
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setPitch(double pitch) = 0;
    virtual void setLocale(const QLocale &locale) = 0;
    virtual void stop() = 0;
    virtual void say(const QString &text) = 0;
};

class SpeechModule
{
public:
    virtual ~SpeechModule() = default;
    virtual QStringList availableEngines() = 0;
    // The engine called `name`; the caller deletes it.
    virtual SpeechEngine *createEngine(const QString &name) = 0;
};

#define BrontelSpeechModule_iid "org.brontel.SpeechModule/1.0"
Q_DECLARE_INTERFACE(SpeechModule, BrontelSpeechModule_iid)

namespace speech {
// The speech module's name for modules::get.
inline const QString moduleName = QStringLiteral("speech");
} // namespace speech
