// Qt TextToSpeech behind SpeechModule, loaded with the first announcement.
#include "shell/SpeechModule.h"

#include <QTextToSpeech>

namespace {

// Passes each call straight on to its own QTextToSpeech, so rate, volume, pitch and locale set on
// one engine do not touch another.
class ModuleSpeechEngine : public SpeechEngine
{
public:
    explicit ModuleSpeechEngine(const QString &name) : m_engine(name) {}

    // Any state but Error counts as ready, including while it is speaking.
    bool ready() const override { return m_engine.state() != QTextToSpeech::Error; }
    void setRate(double rate) override { m_engine.setRate(rate); }
    void setVolume(double volume) override { m_engine.setVolume(volume); }
    void setPitch(double pitch) override { m_engine.setPitch(pitch); }
    void setLocale(const QLocale &locale) override { m_engine.setLocale(locale); }
    void stop() override { m_engine.stop(); }
    void say(const QString &text) override { m_engine.say(text); }

private:
    QTextToSpeech m_engine;
};

class SpeechModulePlugin : public QObject, public SpeechModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrontelSpeechModule_iid)
    Q_INTERFACES(SpeechModule)
public:
    QStringList availableEngines() override { return QTextToSpeech::availableEngines(); }
    // The name selects the Qt speech backend, as listed by availableEngines(). The new object gets
    // no parent, so the caller has to delete it.
    SpeechEngine *createEngine(const QString &name) override { return new ModuleSpeechEngine(name); }
};

} // namespace

#include "SpeechModulePlugin.moc"
