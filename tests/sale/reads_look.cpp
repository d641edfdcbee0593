// Not a test: renders the sale screen whose product list could not be read
// (the service refusing it), in both languages, for a look by eye at the
// bar that says so and offers to read again.
// Usage: reads_look OUTDIR
#include "FaultProxy.h"
#include "LookShot.h"
#include "ScreenTest.h"

#include "printing/PrintJobsImpl.h"
#include "sale/TakeOrder.h"
#include "shell/AppTheme.h"
#include "shell/DynamicThemeManager.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QDir>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrinterJobs::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    brontel::test::ScreenTest env;
    if (!env.isRunning())
        return 1;
    AppTheme::loadFonts();
    DynamicThemeManager::instance().loadTheme();
    const QString tag = brontel::look::sizeTag();
    const QString suffix = tag.isEmpty() ? QString() : u'-' + tag;
    brontel::test::FaultProxy proxy(env.service());
    for (const QString lang : {QStringLiteral("th"), QStringLiteral("en")}) {
        if (!env.signInAs(QStringLiteral("owner"), lang))
            return 2;
        prefs::set(prefs::ServerName, proxy.base());
        prefs::set(prefs::Mode, "POS");
        proxy.answer(QStringLiteral("GetProductSearch"), 500);
        TakeOrder w;
        brontel::look::showWindow(&w, QSize(1280, 800));
        brontel::look::waitFor([&] { return w.state()->isStarted(); }, 20000);
        QTest::qWait(800);
        brontel::look::shoot(&w, out + "/reads-failed-" + lang + suffix + ".png");
        proxy.disarm();
        prefs::set(prefs::ServerName, env.service().baseUrl());
    }
    return 0;
}
