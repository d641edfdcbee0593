// The till's preference folder stops taking writes while the app runs (made
// read-only, as a full disk would): the owner signs out and a waiter signs
// in. What was set in this run is what the app uses: the home page is the
// waiter's, the waiter's order for table T02 is stored under the waiter and
// T02, and the cashier is told at once that the settings are not stored,
// naming the folder.
#include "CallRunner.h"
#include "ScreenTest.h"

#include "printing/PrintJobsImpl.h"
#include "sale/OrderState.h"
#include "sale/TakeOrderState.h"
#include "shell/AppSetting.h"
#include "shell/ConfirmDialog.h"
#include "shell/PreferenceStore.h"
#include "signin/HomePage.h"
#include "signin/HomePageState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using brontel::test::run;
using brontel::test::ScreenTest;

namespace {

// Run as root, a folder's mode binds nothing: this process (and every
// thread it starts after) gives up overriding it, as a till's user has.
void obeyFileModes()
{
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &head, data) != 0)
        return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    syscall(SYS_capset, &head, data);
}

// The message box that says the settings are not stored, or none.
QMessageBox *settingsNotStoredBox(const QString &folder)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()
                                                         && box->informativeText().contains(folder.toHtmlEscaped()))
            return box;
    return nullptr;
}

} // namespace

class TestSettingsNotStored : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;

private slots:
    void initTestCase()
    {
        obeyFileModes();
        PrinterJobs::install();
        m_env = std::make_unique<ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    void aWaiterAfterTheOwnerOnAFolderThatTakesNoWrites()
    {
        // The owner sold at the counter last.
        {
            PreferenceStore s;
            s.set(prefs::Mode, QStringLiteral("POS"));
            s.set(prefs::TableNo, QStringLiteral("POS"));
            s.set(prefs::TableName, QString());
            s.set(prefs::ZoneID, QString());
            s.set(prefs::OrderShowTable, QStringLiteral("Y"));
        }
        QVERIFY(PreferenceStore::flushNow());
        appSetting.loadSaleConfig();
        QCOMPARE(appSetting.userName, QStringLiteral("owner"));

        const QString folder = QFileInfo(PreferenceStore::currentFileName()).absolutePath();
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const auto writable = qScopeGuard([folder] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        {
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this process writes into a read-only folder");
            }
        }

        // The owner signs out on the home page.
        {
            HomePage home;
            ConfirmDialog::setNextAnswers({true});
            run(home.logout());
        }
        QVERIFY(!PreferenceStore::flushNow());
        // Told at once, as the disk's, naming the folder.
        const QString shown = QDir::toNativeSeparators(folder);
        QMessageBox *told = nullptr;
        QTRY_VERIFY2((told = settingsNotStoredBox(shown)) != nullptr, "the failed write was not told");
        told->accept();

        // The waiter signs in: the home page is the waiter's.
        QVERIFY2(m_env->signInAs(QStringLiteral("waiter")), qPrintable(m_env->errorText()));
        QCOMPARE(appSetting.userName, QStringLiteral("waiter"));
        HomePageState home;
        run(home.doInitial());
        QCOMPARE(home.userName, QStringLiteral("waiter"));
        QStringList menus;
        for (const auto &m : home.menuListData)
            menus << m.appCode;
        QVERIFY2(menus.contains(QStringLiteral("Order")) && !menus.contains(QStringLiteral("POS")),
                 qPrintable(menus.join(u' ')));

        // The waiter's order for table T02, opened on the table board.
        OrderState board;
        OrderTableModel t02;
        t02.tableNo = QStringLiteral("T02");
        t02.tableName = QStringLiteral("Table 2");
        t02.personQty = QStringLiteral("2");
        board.writeTableContext(t02);
        TakeOrderState sale;
        QVERIFY(run(sale.start()).done);
        myAPI::Product pad;
        for (const auto &p : sale.products()->productList())
            if (p.recordID == u"1")
                pad = p;
        QVERIFY(!pad.recordID.isEmpty());
        run(sale.cart()->addProductToSaleItemList(pad, std::nullopt, std::nullopt, -1, QStringLiteral("1"),
                                                  QStringLiteral("-9999"), QString(), QString()));
        const auto saved = run(sale.saveOrder());
        QVERIFY(saved.value);
        QCOMPARE(saved.value->status, sale::OrderOutcome::Status::Saved);
        auto &svc = m_env->service();
        const QString order =
            svc.scalar(QStringLiteral("SELECT OrderID FROM order_header ORDER BY rowid DESC LIMIT 1"));
        // AddOrderHeader's sTableNo and sUserName, as stored.
        QCOMPARE(svc.scalar(QStringLiteral("SELECT TableNo || ' / ' || UserName FROM order_header WHERE OrderID = ?1"),
                            {order}),
                 QStringLiteral("T02 / waiter"));
        // And AddOrderKDS's, for the kitchen's screen.
        QCOMPARE(svc.scalar(QStringLiteral("SELECT COUNT(*) FROM order_kds WHERE OrderID = ?1"
                                           " AND (TableNo <> 'T02' OR UserName <> 'waiter')"),
                            {order}),
                 QStringLiteral("0"));
    }

    // Started on a folder that takes no writes (its file as the till left
    // it): the till signs in, told at once, and what it reads carries the
    // shop's id and the user just signed in.
    void startedOnAFolderThatTakesNoWrites()
    {
        auto &svc = m_env->service();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PreferenceStore::useFolder(dir.path());
        const auto back = qScopeGuard([this] { PreferenceStore::useFolder(m_env->preferenceFolder()); });
        {
            PreferenceStore s;
            s.set(prefs::ServerName, svc.baseUrl());
            s.set(prefs::CloudID, svc.cloudId());
            s.set(prefs::DeviceID, QStringLiteral("NOWRITE1"));
            s.set(prefs::termsAccepted, true);
            s.set(prefs::languageCode, QStringLiteral("en"));
        }
        QVERIFY(PreferenceStore::flushNow());
        const QString folder = QFileInfo(PreferenceStore::currentFileName()).absolutePath();
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const auto writable = qScopeGuard([folder] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        // A new start: the file read afresh, nothing of this run held.
        PreferenceStore::useFolder(dir.path());
        appSetting = AppSetting();

        QVERIFY2(m_env->signInAs(QStringLiteral("cashier")), qPrintable(m_env->errorText()));
        QVERIFY(!PreferenceStore::flushNow());
        QMessageBox *told = nullptr;
        QTRY_VERIFY2((told = settingsNotStoredBox(QDir::toNativeSeparators(folder))) != nullptr,
                     "the failed write was not told");
        told->accept();
        QCOMPARE(appSetting.cloudID, svc.cloudId());
        HomePageState home;
        run(home.doInitial());
        QCOMPARE(home.cloudID, svc.cloudId());
        QCOMPARE(home.userName, QStringLiteral("cashier"));
        QVERIFY(!home.menuListData.isEmpty());
    }
};

QTEST_MAIN(TestSettingsNotStored)
#include "tst_settings_not_stored.moc"
