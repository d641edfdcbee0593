/*
 * Loads the translation catalogues of one language and replaces them when the language changes.
 * init and switchLanguage settle on a code and pass it to load, which takes out the old
 * translators, installs the new ones, sets the default locale and emits languageChanged.
 * loadOthers later adds the catalogues that a limited init left out, going by the language that
 * load recorded. The translators and their file names live in two lists shared by these methods.
 */
#include "Translation.h"

#include "AppSetting.h"
#include "PreferenceStore.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<QTranslator>> g_translators;
QStringList g_catalogues; // the files of g_translators

// Qt ships no Thai texts for its own standard buttons; this gives them ours.
class QtButtonTexts : public QTranslator
{
public:
    // With no file loaded the base class would answer true, and installTranslator reports failure
    // and sends no language change event for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // The qtTrId call below asks the installed translators again, this one included, with a
        // null context; returning here ends that recursion.
        if (!context || !sourceText || qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        static const QHash<QByteArray, const char *> ids = {
            {"OK", QT_TRID_NOOP("app.OK")},           {"Save", QT_TRID_NOOP("app.Save")},
            {"&Yes", QT_TRID_NOOP("app.Yes")},        {"&No", QT_TRID_NOOP("app.No")},
            {"Close", QT_TRID_NOOP("app.Close")},     {"Cancel", QT_TRID_NOOP("app.Cancel")},
            {"Apply", QT_TRID_NOOP("app.Apply")},     {"Open", QT_TRID_NOOP("app.Open")},
            {"Discard", QT_TRID_NOOP("app.Discard")}, {"Retry", QT_TRID_NOOP("app.Retry")},
        };
        const char *id = ids.value(QByteArray(sourceText));
        if (!id)
            return {};
        const QString text = qtTrId(id);
        // qtTrId returns the id itself when no catalogue has it; a null string then lets Qt keep
        // its own button text.
        return text == QLatin1String(id) ? QString() : text;
    }
};

QString normalised(const QString &code)
{
    // "en_US", "en-US", "th_TH" -> "en", "th"
    return code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
}
} // namespace

Translation &Translation::instance()
{
    static Translation t;
    return t;
}

// With nothing stored, "en_GB" gives "en" and "de_DE" gives "th".
QString Translation::startLanguage(const QString &stored, const QString &systemLocale)
{
    const QString s = normalised(stored);
    if (supportedLanguages().contains(s))
        return s;
    const QString sys = normalised(systemLocale);
    if (supportedLanguages().contains(sys))
        return sys;
    return fallbackLanguage();
}

void Translation::init(const QStringList &areas)
{
    // Nothing stored yet: the system's language, when we have it.
    const QString stored = prefs::stored(prefs::languageCode).value_or(QString());
    load(startLanguage(stored, QLocale::system().name()), areas);
}

namespace {
void install(const QString &file)
{
    auto t = std::make_unique<QTranslator>();
    // A file that fails is not recorded, so loadOthers tries it again. Moving the unique_ptr
    // leaves the translator at its address, which Qt keeps.
    if (t->load(file) && QCoreApplication::installTranslator(t.get())) {
        g_translators.push_back(std::move(t));
        g_catalogues.append(file);
    }
}
} // namespace

void Translation::loadOthers()
{
    QDirIterator it(QStringLiteral(":/i18n"), {QStringLiteral("*_%1.qm").arg(m_language)}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!g_catalogues.contains(file))
            install(file);
    }
}

bool Translation::switchLanguage(const QString &code)
{
    const QString lang = normalised(code);
    if (!supportedLanguages().contains(lang))
        return false;
    // Stored before loading, so that receivers of languageChanged already read the new setting.
    prefs::set(prefs::languageCode, lang);
    appSetting.languageCode = lang;
    return load(lang);
}

bool Translation::load(const QString &code, const QStringList &areas)
{
    // Qt keeps bare pointers to the translators, so they are taken out before clear destroys them.
    for (auto &t : g_translators)
        QCoreApplication::removeTranslator(t.get());
    g_translators.clear();
    g_catalogues.clear();

    if (areas.isEmpty()) {
        QDirIterator it(QStringLiteral(":/i18n"), {QStringLiteral("*_%1.qm").arg(code)}, QDir::Files);
        while (it.hasNext())
            install(it.next());
    } else {
        for (const QString &area : areas)
            install(QStringLiteral(":/i18n/%1_%2.qm").arg(area, code));
    }
    g_translators.push_back(std::make_unique<QtButtonTexts>());
    QCoreApplication::installTranslator(g_translators.back().get());
    m_language = code;
    QLocale::setDefault(QLocale(code == QLatin1String("th") ? QLocale::Thai : QLocale::English));
    emit languageChanged(code);
    return true;
}
