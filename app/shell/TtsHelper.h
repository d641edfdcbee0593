#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class SpeechEngine;

// Spoken announcements in the interface language. Every call swallows the
// engine's failures; the bool results only tell whether anything was said
// or set, for callers that care. The engine (in the speech module) starts
// with the first init or announcement, not with the helper.
class TtsHelper : public QObject
{
    Q_OBJECT
public:
    explicit TtsHelper(QObject *parent = nullptr);
    ~TtsHelper() override;

    // Empty until first used, and when there is no engine to use.
    std::unique_ptr<SpeechEngine> engine;
    QString language = QStringLiteral("th");

    // Reads "languageCode" ("th" when absent), sets rate, volume and pitch,
    // then the voice language. False when there is no working engine.
    bool init();
    // Nothing for blank text. Else re-reads the language, stops what is
    // being said and speaks `text` as it is.
    bool speakText(const QString &text);
    void dispose();

    // "th" -> "th-TH"; "en", "en_US", "en-US" -> "en-US"; anything else unchanged.
    static QString voiceTag(const QString &languageCode);
    // Of the engines `available`, the one the helper asks for: one that can
    // speak Thai when there is.
    static QString preferredEngine(const QStringList &available);

private:
    bool ready();
    void applyLanguage();

    bool m_looked = false;
};
