// Every translation id used in the code has a Thai and an English text, and
// the compiled catalogues really resolve ids (built with -idbased).
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

QSet<QString> idsUsedInCode()
{
    QSet<QString> ids;
    // qtTrId("x.y"), a text kept for later (NoticeText::tr("x.y")) and the
    // QT_TRID_NOOP("x.y") markers used in tables of keys.
    static const QRegularExpression re(QStringLiteral(R"((?:qtTrId|NoticeText::tr|QT_TRID_NOOP)\(\s*"([^"]+)\")"));
    QDirIterator it(QStringLiteral(BRONTEL_SOURCE_DIR "/app"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto &m : re.globalMatch(text))
            ids.insert(m.captured(1));
    }
    return ids;
}

// id -> translation of every *_<lang>.ts catalogue; `twice` collects ids that
// more than one catalogue of the language defines (which text wins would
// depend on the loading order).
QHash<QString, QString> catalogue(const QString &lang, QStringList *twice = nullptr)
{
    QHash<QString, QString> out;
    QHash<QString, QString> fileOf;
    QDirIterator it(QStringLiteral(BRONTEL_SOURCE_DIR "/app/assets/translations"),
                    {QStringLiteral("*_%1.ts").arg(lang)}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QString id;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"message") {
                id = xml.attributes().value(QLatin1String("id")).toString();
                const QString file = QFileInfo(f.fileName()).fileName();
                if (twice && fileOf.contains(id) && fileOf.value(id) != file)
                    twice->append(id + QStringLiteral(" (") + fileOf.value(id) + QStringLiteral(", ") + file + QLatin1Char(')'));
                fileOf.insert(id, file);
            }
            else if (xml.isStartElement() && xml.name() == u"translation" && !id.isEmpty()) {
                const bool unfinished = xml.attributes().value(QLatin1String("type")) == u"unfinished";
                const QString text = xml.readElementText();
                if (!unfinished)
                    out.insert(id, text);
            }
        }
        if (xml.hasError())
            qWarning() << f.fileName() << xml.errorString();
    }
    return out;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyKeyHasBothLanguages()
    {
        const QSet<QString> ids = idsUsedInCode();
        QVERIFY(!ids.isEmpty());
        for (const QString &lang : {QStringLiteral("th"), QStringLiteral("en")}) {
            const auto cat = catalogue(lang);
            QStringList missing;
            for (const QString &id : ids)
                if (cat.value(id).trimmed().isEmpty())
                    missing << id;
            missing.sort();
            QVERIFY2(missing.isEmpty(), qPrintable(lang + ": no text for " + missing.join(", ")));
        }
    }

    void noKeyInTwoCatalogues()
    {
        for (const QString &lang : {QStringLiteral("th"), QStringLiteral("en")}) {
            QStringList twice;
            catalogue(lang, &twice);
            QVERIFY2(twice.isEmpty(), qPrintable(lang + ": defined twice: " + twice.join(", ")));
        }
    }

    // A word the till shows on every screen is spelt one way in Thai: the
    // cashier reads "order" on the home page, the table board and the
    // tickets as the same thing.
    void thaiSpellsShopWordsOneWay_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("other");
        QTest::newRow("order") << QStringLiteral("ออร์เดอร์") << QStringLiteral("ออเดอร์");
    }
    void thaiSpellsShopWordsOneWay()
    {
        QFETCH(QString, kept);
        QFETCH(QString, other);
        const auto cat = catalogue(QStringLiteral("th"));
        QStringList elsewise;
        for (auto it = cat.cbegin(); it != cat.cend(); ++it)
            if (it.value().contains(other))
                elsewise << it.key();
        elsewise.sort();
        QVERIFY2(elsewise.isEmpty(), qPrintable("spelt " + other + " instead of " + kept + ": " + elsewise.join(", ")));
    }

    // A value put into a Thai notice (an order number, a printer's name,
    // often in Latin letters) stands apart from the Thai words around it:
    // Thai has no spaces between words, so "ที่%2แล้ว" reads as one word.
    void thaiSetsInsertedValuesApart_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("printing") << QStringLiteral("printing.");
        QTest::newRow("sales settled at the start") << QStringLiteral("payment.LeftSale");
    }
    void thaiSetsInsertedValuesApart()
    {
        QFETCH(QString, prefix);
        static const QRegularExpression glued(QStringLiteral(R"([^\s(]%\d|%\d[^\s):,.])"));
        const auto cat = catalogue(QStringLiteral("th"));
        QStringList found;
        for (auto it = cat.cbegin(); it != cat.cend(); ++it)
            if (it.key().startsWith(prefix) && it.value().contains(glued))
                found << it.key() + QStringLiteral(": ") + it.value();
        found.sort();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void compiledCataloguesResolveIds()
    {
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/i18n/common_en.qm")));
        QCOMPARE(t.translate(nullptr, "app.Title"), QStringLiteral("Brontel"));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
