#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Thai and English, by translation id. The app loads every catalogue
// :/i18n/*_<lang>.qm of the chosen language and nothing of the other, so a
// missing id shows itself.
class Translation : public QObject
{
    Q_OBJECT
public:
    static Translation &instance();

    static QStringList supportedLanguages() { return {QStringLiteral("en"), QStringLiteral("th")}; }
    static QString fallbackLanguage() { return QStringLiteral("th"); }

    // A stored choice first, then the system language when it is Thai or
    // English, else Thai. `systemLocale` is a locale name such as "en_GB".
    static QString startLanguage(const QString &stored, const QString &systemLocale);

    // Picks the start language from the store ("languageCode") and the system
    // locale, and loads its catalogues: every one, or with `areas` given only
    // theirs ("signin" for signin_<lang>.qm), for a first window whose texts
    // are few; loadOthers() then adds the rest.
    void init(const QStringList &areas = {});
    void loadOthers();
    // Loads the catalogues of `code` and remembers the choice under
    // "languageCode" (also in appSetting). False for an unsupported code.
    bool switchLanguage(const QString &code);
    QString language() const { return m_language; }

signals:
    void languageChanged(const QString &code);

private:
    Translation() = default;
    bool load(const QString &code, const QStringList &areas = {});
    QString m_language;
};
