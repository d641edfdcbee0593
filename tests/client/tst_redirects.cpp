// A service address that answers with a redirect (a server sending http on
// to https, a moved site): no request follows it. A write is never reported
// stored and nothing reaches the address it points to; a read fails rather
// than reading from elsewhere; the user is told, in Thai and English, to
// check the server address, which the message names.
#include "CallRunner.h"
#include "KeptAliveServer.h"
#include "LocalResponder.h"
#include "ServiceFixture.h"   // PreferenceSandbox

#include "client/AdminApi.h"
#include "client/ApiCore.h"
#include "client/ProductEditApi.h"
#include "client/StoreAdminApi.h"
#include "shell/PreferenceStore.h"
#include "shell/Translation.h"

#include <QTest>

#include <memory>

using namespace brontel::test;
using myAPI::Fields;
using myAPI::WriteResult;

namespace {

// Answers every request with `status` and a Location header pointing at
// `target`, keeping the connection; counts the requests it got.
class Redirector
{
public:
    int status = 301;
    QString target;

    QString base() const { return m_server.base(); }
    int requests() const { return m_server.requests(); }

private:
    KeptAliveServer m_server{{.answer = [this](const Request &r) -> std::optional<QByteArray> {
        return KeptAliveServer::reply(status, "Moved",
                                      "Location: " + target.toUtf8() + r.path + "\r\nContent-Type: text/plain\r\n");
    }}};
};

// The user's text of a call that threw, or "" when it did not.
template <class T>
QCoro::Task<QString> errorText(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const myAPI::ApiError &e) {
        co_return e.redirectedFrom.isEmpty() || e.mayHaveArrived ? QStringLiteral("not a redirect: ") + QString::fromUtf8(e.what())
                                                                 : QString::fromUtf8(e.what());
    }
    co_return QString();
}

} // namespace

class TestRedirects : public QObject
{
    Q_OBJECT

    std::unique_ptr<PreferenceSandbox> m_prefs;

private slots:
    void initTestCase()
    {
        m_prefs = std::make_unique<PreferenceSandbox>();
        QVERIFY(m_prefs->isValid());
    }
    void cleanup() { myAPI::dropKeptConnections(); }

    // Each redirect status, to each kind of request, in both languages.
    void redirectIsNeverFollowed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("language");
        for (const int status : {301, 302, 303, 307, 308})
            for (const char *call : {"write", "shop record", "profile picture", "read", "shop read", "picture"})
                for (const char *language : {"en", "th"})
                    QTest::addRow("%d %s %s", status, call, language)
                        << status << QString::fromLatin1(call) << QString::fromLatin1(language);
    }

    void redirectIsNeverFollowed()
    {
        QFETCH(int, status);
        QFETCH(QString, call);
        QFETCH(QString, language);
        QVERIFY(Translation::instance().switchLanguage(language));
        LocalResponder target;   // where the redirect points: answers 200 to anything
        target.body = R"({"StatusID":"1","Error":""})";
        Redirector server;
        server.status = status;
        server.target = target.base();
        m_prefs->clear();
        prefs::set(prefs::ServerName, server.base());
        prefs::set(prefs::CloudID, QStringLiteral("shop1"));

        // The user's text, and for writes the result's own flags.
        QString said;
        if (call == QLatin1String("write") || call == QLatin1String("shop record")
            || call == QLatin1String("profile picture")) {
            WriteResult r;
            if (call == QLatin1String("write")) {
                Fields f;
                f.append({QStringLiteral("sName"), QStringLiteral("x")});
                const auto out = run(myAPI::postWrite(QStringLiteral("AddThing.php"), f));
                QVERIFY(out.ok());
                r = *out.value;
            } else if (call == QLatin1String("shop record")) {
                myAPI::OwnerSaveFields o;
                o.ownerName = QStringLiteral("Shop");
                const auto out = run(myAPI::saveOwnerRecord(o, QString()));
                QVERIFY(out.ok());
                r = out.value->record;
            } else {
                const auto out = run(myAPI::uploadProfilePicture(QStringLiteral("m1.png"), "\x89PNG"));
                QVERIFY(out.ok());
                r = *out.value;
            }
            QVERIFY(!r.ok());
            QVERIFY(r.notReached());
            QVERIFY(!r.mayBeStored);   // nothing stored there, nothing sent on
            QVERIFY(!r.unanswered);
            QCOMPARE(r.redirectedFrom, server.base());
            said = r.userMessage();
        } else if (call == QLatin1String("read")) {
            Fields none;
            const auto out = run(errorText(myAPI::post(QStringLiteral("GetThing.php"), none)));
            QVERIFY2(out.ok(), qPrintable(out.why()));
            said = *out.value;
        } else if (call == QLatin1String("shop read")) {
            const auto out = run(errorText(myAPI::getOwnerInfo()));
            QVERIFY(out.ok());
            said = *out.value;
        } else {
            const auto out = run(myAPI::downloadImage(server.base() + QStringLiteral("/Restaurant/Data/p.jpg")));
            QVERIFY(out.ok());
            QVERIFY(!out.value->has_value());
            said = myAPI::redirectMessage(server.base());
        }
        QCOMPARE(server.requests(), 1);         // asked once, never again
        QVERIFY(target.requests.isEmpty());     // nothing went where it points
        QVERIFY2(said.contains(server.base()), qPrintable(said));
        QVERIFY2(said != QLatin1String("client.ServerRedirects"), "the message is not translated");
        // No screen of the till has a server address to change: the cashier
        // is sent to whoever set it up, never to a setting.
        for (const char *setting : {"settings", "ตั้งค่า"})
            QVERIFY2(!said.contains(QString::fromUtf8(setting), Qt::CaseInsensitive), qPrintable(said));
        const bool thai = std::any_of(said.begin(), said.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
        QCOMPARE(thai, language == QLatin1String("th"));
    }
};

QTEST_GUILESS_MAIN(TestRedirects)
#include "tst_redirects.moc"
