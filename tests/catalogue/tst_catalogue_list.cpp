// The catalogue list against the demo shop: the type filter and its stored
// choice, the search on the device, the editor's call-back, and the grid.
#include "FoodMenu.h"
#include "ReadAgainButton.h"
#include "FoodMenuItemDialog.h"
#include "FoodMenuState.h"

#include "CallRunner.h"
#include "ChangedPreference.h"
#include "ScreenTest.h"
#include "../sale/FaultProxy.h"
#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "shell/PreferenceStore.h"
#include "shell/ReadAgainBar.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using brontel::test::run;

namespace {
// Upper limit in milliseconds for the polling waits. The QTRY macros go on as soon as their
// condition holds, so a large value costs time only when a case fails.
constexpr int kWait = 30000;
// The Thai and English halves form one label. It is compared whole with productTypeName and with
// the stored preference, so both halves must match the demo shop's data.
const QString kSingleDish = QStringLiteral("อาหารจานเดียว Single dish");
}

// One signed-in environment serves every case, while each case builds its own FoodMenuState or
// FoodMenu. The stored type choice would outlive those objects, so init() removes it.
class TestCatalogueList : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the cases, so none of them runs
        // without the service or the sign-in.
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    // Qt Test calls this before every test function and every data row. Without it the "Gone type"
    // label left by chosenTypeIsStoredAndRestored would be there when the next case starts.
    void init() { prefs::remove(prefs::foodmenu_product_type); }

    void firstStartShowsEverything()
    {
        FoodMenuState s;
        auto done = run(s.doInitial());
        QVERIFY(done.ok());
        QVERIFY(s.typeEntries().size() > 1);
        QCOMPARE(s.typeEntries().first().recordID, QStringLiteral("0"));
        QCOMPARE(s.typeEntries().first().description, qtTrId("app.ALL"));
        QCOMPARE(s.selectedTypeDesc(), qtTrId("app.ALL"));
        QCOMPARE(s.defaultTypeId(), QStringLiteral("0"));
        // The same read made directly, past the state object, gives the expected list. With no
        // search text the filtered list must equal it too.
        auto all = run(myAPI::getProductList(QStringLiteral("ALL"), QString()));
        QCOMPARE(s.productList(), *all.value);
        QCOMPARE(s.productListFilter(), *all.value);
        // The translated label becomes the fixed word "ALL" that getProductList takes, whatever
        // the language. A real type's label passes through unchanged.
        QCOMPARE(FoodMenuState::typeText(qtTrId("app.ALL")), QStringLiteral("ALL"));
        QCOMPARE(FoodMenuState::typeText(kSingleDish), kSingleDish);
    }

    void chosenTypeIsStoredAndRestored()
    {
        {
            // The inner block destroys this state before the next one is built, so the second can
            // learn the choice only from the preference store.
            FoodMenuState s;
            run(s.doInitial());
            // Attached after the first load, so the one signal awaited below belongs to
            // chooseType.
            QSignalSpy loaded(&s, &FoodMenuState::listChanged);
            s.chooseType(kSingleDish);
            // Checked without waiting: the id changes within chooseType itself, while the products
            // arrive later with listChanged.
            QCOMPARE(s.defaultTypeId(), QStringLiteral("1"));
            QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == 1, kWait);
            // Needed before the loop, which would pass on an empty list without comparing
            // anything.
            QVERIFY(!s.productList().isEmpty());
            for (const myAPI::Product &p : s.productList())
                QCOMPARE(p.productTypeName, kSingleDish);
        }
        // The label is what is stored, not the id "1"; the next state has to find the id from the
        // label.
        QCOMPARE(prefs::get(prefs::foodmenu_product_type), kSingleDish);
        FoodMenuState again;
        run(again.doInitial());
        QCOMPARE(again.selectedTypeDesc(), kSingleDish);
        QCOMPARE(again.defaultTypeId(), QStringLiteral("1"));
        for (const myAPI::Product &p : again.productList())
            QCOMPARE(p.productTypeName, kSingleDish);

        // A stored label that no longer exists falls back to everything.
        prefs::set(prefs::foodmenu_product_type, QStringLiteral("Gone type"));
        FoodMenuState stale;
        run(stale.doInitial());
        QCOMPARE(stale.selectedTypeDesc(), qtTrId("app.ALL"));
        QCOMPARE(stale.defaultTypeId(), QStringLiteral("0"));
    }

    void searchOnTheDevice()
    {
        FoodMenuState s;
        run(s.doInitial());
        const int all = int(s.productList().size());
        // Capitals on purpose: the loop below looks for "pad" in lower-cased names, so the search
        // must ignore case.
        s.onSearch(QStringLiteral("PAD"));
        QVERIFY(!s.productListFilter().isEmpty());
        // Strictly fewer than the whole list, which shows that the search left something out.
        QVERIFY(s.productListFilter().size() < all);
        for (const myAPI::Product &p : s.productListFilter())
            QVERIFY(p.name.toLower().contains(QLatin1String("pad")));
        s.onSearch(QString());
        QCOMPARE(s.productListFilter().size(), all);
        s.searchSwitch();
        QVERIFY(s.isSearching());
        // Gives clearSearch something to undo. It must end the search mode, empty the text and
        // bring back the full list.
        s.onSearch(QStringLiteral("tea"));
        s.clearSearch();
        QVERIFY(!s.isSearching());
        QVERIFY(s.searchText().isEmpty());
        QCOMPARE(s.productListFilter().size(), all);
    }

    void callBackUpdatesTheList()
    {
        FoodMenuState s;
        run(s.doInitial());
        // A copy taken before the call-backs, so sizes and ids are compared with the list as it
        // was first read.
        const QList<myAPI::Product> list = s.productList();
        QVERIFY(list.size() > 2);
        // Delete with an index outside the list removes nothing.
        run(s.actionBack(list, {}, QStringLiteral("Delete"), 999, QStringLiteral("1"), QString(), QString(),
                         qtTrId("app.ALL"), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(s.productList().size(), list.size(), kWait);

        // An edit with a new picture moves that product's picture version on.
        const QString id = list.at(1).recordID;
        QCOMPARE(s.pictureVersion(id), 0);
        QString dropped;
        connect(&s, &FoodMenuState::pictureDropped, this, [&](const QString &url) { dropped = url; });
        // The seventh argument is the new picture's file name. Being non-empty, it moves the
        // version from 0 to 1, and the dropped address already carries v=1.
        run(s.actionBack(list, {}, QStringLiteral("Edit"), 1, id, list.at(1).name, id + QStringLiteral(".jpg"),
                         qtTrId("app.ALL"), QString()));
        QCOMPARE(s.pictureVersion(id), 1);
        QVERIFY(dropped.endsWith(id + QStringLiteral(".jpg?v=1")));
        // The same edit with an empty picture name: the version stays at 1.
        run(s.actionBack(list, {}, QStringLiteral("Edit"), 1, id, list.at(1).name, QString(), qtTrId("app.ALL"),
                         QString()));
        QCOMPARE(s.pictureVersion(id), 1);

        // The record for the editor: read anew, or the new-product defaults.
        auto edit = run(s.doGetProductItem(QStringLiteral("Edit"), 0));
        // Two layers are checked before the double dereference below: the call succeeded, and its
        // optional value holds a list.
        QVERIFY(edit.ok() && edit.value->has_value());
        QCOMPARE((**edit.value).size(), 1);
        QCOMPARE((**edit.value).first().recordID, s.productList().at(0).recordID);
        // There is no row to read for a new product, so the index is -1 and the record comes back
        // with "-1" as its id.
        auto add = run(s.doGetProductItem(QStringLiteral("Add"), -1));
        QCOMPARE((**add.value).first().recordID, QStringLiteral("-1"));
        QCOMPARE((**add.value).first().choiceStatus, QStringLiteral("I"));
        QCOMPARE((**add.value).first().optionID, QStringLiteral("0"));
        QCOMPARE((**add.value).first().stock, QStringLiteral("0"));
    }

    // The rows fit width / 280 rounded down: 559 gives 1, 560 gives 2 and 1200 gives 4. The pair
    // 559 and 560 pins the exact step.
    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("280") << 280 << 1;
        QTest::newRow("559") << 559 << 1;
        QTest::newRow("560") << 560 << 2;
        QTest::newRow("1200") << 1200 << 4;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        FoodMenu page;
        page.resize(width, 700);
        page.show();
        QCOMPARE(page.columns(), columns);
        QTRY_VERIFY_WITH_TIMEOUT(page.grid()->model()->rowCount() > 0, kWait);
    }

    // The types or the products refused (500, 404) or unreadable: the list
    // says which read failed and why, shows nothing in place of what it
    // could not read (what it showed before stays), and reads again once the
    // fault is gone.
    void refusedReadsAreTold_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        // The first arg() fills the lowest-numbered marker with the script name and the second
        // fills the next with the status, so the order matters.
        const auto refused = [](const char *script, int status) {
            return qtTrId("client.ReadRefused").arg(QString::fromLatin1(script) + ".php").arg(status);
        };
        const auto unreadable = [](const char *script) {
            return qtTrId("client.ReadUnreadable").arg(QString::fromLatin1(script) + ".php");
        };
        // Two scripts with three faults each make six rows. Status 200 stands for an answer that
        // arrives but cannot be read.
        for (const char *script : {"GetProductType", "GetProductSearch"}) {
            const QString name = QString::fromLatin1(script);
            QTest::addRow("%s 500", script) << name << 500 << refused(script, 500);
            QTest::addRow("%s 404", script) << name << 404 << refused(script, 404);
            // Answered, but with no JSON at all.
            QTest::addRow("%s not JSON", script) << name << 200 << unreadable(script);
        }
    }
    void refusedReadsAreTold()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, told);
        const bool types = script == QLatin1String("GetProductType");
        brontel::test::FaultProxy proxy(m_env->service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Comes after the server name changes and before the first read, so that no connection
        // kept from earlier is used in place of the proxy.
        myAPI::dropKeptConnections();
        // Read before the fault is set, as the expected list for the checks after recovery.
        auto all = run(myAPI::getProductList(QStringLiteral("ALL"), QString()));
        QVERIFY(all.ok());

        // At the first open nothing was shown: nothing is, and it says why.
        proxy.answer(script, status);
        FoodMenuState s;
        // doInitial reports success even though a read was refused; the failure shows in reads()
        // and the two failed flags.
        QVERIFY(run(s.doInitial()).ok());
        QCOMPARE(s.reads()->text(), told);
        QCOMPARE(s.typesFailed(), types);
        QCOMPARE(s.productsFailed(), !types);
        // Holds for both scripts: when only the types are refused the product list is empty too,
        // although productsFailed() is false.
        QVERIFY(s.productList().isEmpty());
        // With the types refused not even the "all" entry is there; with the products refused the
        // entries are filled as usual.
        QCOMPARE(s.typeEntries().isEmpty(), types);

        proxy.disarm();
        QVERIFY(run(s.reads()->readAgain()).ok());
        QCOMPARE(s.reads()->text(), QString());
        QVERIFY(s.typeEntries().size() > 1);
        QCOMPARE(s.productList(), *all.value);

        // Read again while it is refused: what it showed stays, and says why.
        const auto entries = s.typeEntries();
        proxy.answer(script, status);
        QVERIFY(run(s.doInitial()).ok());
        QCOMPARE(s.reads()->text(), told);
        QCOMPARE(s.typeEntries(), entries);
        QCOMPARE(s.productList(), *all.value);
        QCOMPARE(s.productListFilter(), *all.value);
        proxy.disarm();
        QVERIFY(run(s.reads()->readAgain()).ok());
        QCOMPARE(s.reads()->text(), QString());
    }

    // Through the screen: the bar is found by its accessible name, says what
    // failed, and a tap on it reads the list.
    void readAgainBarReadsTheList()
    {
        brontel::test::FaultProxy proxy(m_env->service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        // Set before the page exists, because the page starts its first read by itself.
        proxy.answer(QStringLiteral("GetProductType"), 500);
        FoodMenu page;
        page.resize(800, 700);
        page.show();
        auto *bar = page.findChild<ReadAgainBar *>();
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWait);
        // The accessible name is a fixed general text; the reason for the failure is in message().
        QCOMPARE(bar->accessibleName(), qtTrId("shell.ListsNotRead"));
        QCOMPARE(bar->message(), page.state()->reads()->text());
        QCOMPARE(page.grid()->model()->rowCount(), 0);
        QPushButton *readAgain = brontel::test::readAgainButton(bar);
        QVERIFY(readAgain);
        // The fault must be gone before the click, or the new read would be refused as well.
        proxy.disarm();
        QTest::mouseClick(readAgain, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(page.grid()->model()->rowCount() > 0, kWait);
        QVERIFY(page.typeFilter()->count() > 1);
    }

    void pullingDownRefreshes()
    {
        FoodMenu page;
        page.resize(800, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.grid()->model()->rowCount() > 0, kWait);
        // Attached once the grid has rows, so the signal of that first load is not taken for the
        // refresh.
        QSignalSpy loaded(page.state(), &FoodMenuState::listChanged);
        QWidget *viewport = page.grid()->viewport();
        const QPoint from(viewport->width() - 5, 10);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Fifteen small moves, from 10 to 290 pixels below the press, make a gradual drag; the
        // release follows at 300.
        for (int y = 10; y <= 300; y += 20)
            QTest::mouseMove(viewport, from + QPoint(0, y), 10);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 300), 10);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 1, kWait);
    }

    void tapOpensTheEditor()
    {
        FoodMenu page;
        page.resize(800, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.grid()->model()->rowCount() > 0, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(page.typeFilter()->count() > 1, kWait);
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view. The rows must be there first.
        const QRect first = page.grid()->visualRect(page.grid()->model()->index(0, 0));
        QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, first.center());
        FoodMenuItemDialog *editor = nullptr;
        // The assignment inside the condition is intended: each poll searches again, and editor
        // keeps the dialog once it is found.
        QTRY_VERIFY_WITH_TIMEOUT((editor = page.findChild<FoodMenuItemDialog *>()) != nullptr, kWait);
        QCOMPARE(editor->state()->mode(), QStringLiteral("Edit"));
        // The product id is compared only after the editor can save.
        QTRY_VERIFY_WITH_TIMEOUT(editor->state()->canSave(), kWait);
        QCOMPARE(editor->state()->productId(), page.state()->productList().first().recordID);
        editor->close();
    }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCatalogueList)
#include "tst_catalogue_list.moc"
