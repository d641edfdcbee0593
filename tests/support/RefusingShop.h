#pragma once
// A signed-in shop whose service refuses or garbles chosen scripts: the
// stand-in behind a FaultProxy that answers a script 500, 404 or a redirect,
// or 200 with a body that is no JSON or holds no number where one is read,
// never passing it on, until lifted. The app talks through the proxy between
// route() and restore() (a test's init and cleanup):
//
//     RefusingShop m_shop;                              // a member
//     void initTestCase() { QVERIFY2(m_shop.start(), qPrintable(m_shop.errorText())); }
//     void init() { m_shop.route(); }
//     void cleanup() { m_shop.restore(); }
//     ...
//     m_shop.refuse(QStringLiteral("GetCustomerActivate"), RefusingShop::Answer::NoJson);
//
// For a table of cases, addRows() makes one row per screen and answer.
#include "ScreenTest.h"
#include "sale/FaultProxy.h"

#include "shell/PreferenceStore.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

#include <memory>

namespace brontel::test {

class RefusingShop
{
public:
    enum class Answer { Error500, NotFound404, Redirect, NoJson, NoNumber };

    static int status(Answer a)
    {
        switch (a) {
        case Answer::Error500:
            return 500;
        case Answer::NotFound404:
            return 404;
        case Answer::Redirect:
            return 302;
        case Answer::NoJson:
        case Answer::NoNumber:
            return 200;
        }
        return 500;
    }
    static QByteArray body(Answer a)
    {
        if (a == Answer::NoJson)
            return QByteArrayLiteral("<html>Internal error</html>");
        if (a == Answer::NoNumber)
            return QByteArrayLiteral("[{\"RecordID\":\"one\",\"Amount\":\"a lot\"}]");
        return {};
    }
    static const char *name(Answer a)
    {
        switch (a) {
        case Answer::Error500:
            return "500";
        case Answer::NotFound404:
            return "404";
        case Answer::Redirect:
            return "redirect";
        case Answer::NoJson:
            return "broken JSON";
        case Answer::NoNumber:
            return "no number";
        }
        return "?";
    }

    // Starts the stand-in, signs in as `user` and puts the proxy in front;
    // false, with errorText(), when one of them failed.
    bool start(const QString &user = QStringLiteral("owner"))
    {
        m_env = std::make_unique<ScreenTest>();
        if (!m_env->isRunning() || !m_env->signInAs(user))
            return false;
        m_proxy = std::make_unique<FaultProxy>(m_env->service());
        return true;
    }
    QString errorText() const { return m_env ? m_env->errorText() : QStringLiteral("not started"); }

    ScreenTest &env() { return *m_env; }
    ServiceFixture &service() { return m_env->service(); }
    FaultProxy &proxy() { return *m_proxy; }

    // The app talks through the proxy.
    void route() { prefs::set(prefs::ServerName, m_proxy->base()); }
    // Lifted, the dialogs left closed, and the app straight to the service.
    void restore()
    {
        m_proxy->disarm();
        ScreenTest::closeDialogs();
        prefs::set(prefs::ServerName, m_env->service().baseUrl());
    }

    void refuse(const QString &script, Answer a) { m_proxy->answer(script, status(a), body(a)); }
    void refuse(const QString &script, int status, const QByteArray &body = {})
    {
        m_proxy->answer(script, status, body);
    }
    void lift() { m_proxy->disarm(); }

    // The columns "screen", "script", "status" and "body", and a row
    // "<screen>, <answer>" for each screen (with the script it reads) and
    // each answer.
    static void addRows(const QList<QPair<const char *, const char *>> &screens, const QList<Answer> &answers)
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        for (const auto &[screen, script] : screens)
            for (Answer a : answers)
                QTest::addRow("%s, %s", screen, name(a))
                    << QString::fromLatin1(screen) << QString::fromLatin1(script) << status(a) << body(a);
    }

private:
    std::unique_ptr<ScreenTest> m_env;
    std::unique_ptr<FaultProxy> m_proxy;
};

} // namespace brontel::test
