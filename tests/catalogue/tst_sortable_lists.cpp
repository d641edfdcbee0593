// What every kind of master list does alike, against the real stand-in
// service: a blank name never leaves the till, one long step at a time, a
// delete says so and shows the service's list, a refused order puts the list
// back, an unread list says so, and a refused save reopens its dialog.
#include "ScreenTest.h"
#include "ReadAgainButton.h"
#include "CallRunner.h"
#include "MasterLists.h"
#include "ChangedPreference.h"
#include "../sale/FaultProxy.h"

#include "admin/OrderType.h"
#include "admin/OrderTypeState.h"
#include "admin/Seat.h"
#include "admin/SeatState.h"
#include "admin/ZoneState.h"
#include "catalogue/CouponState.h"
#include "catalogue/DepartmentState.h"
#include "catalogue/OptionState.h"
#include "catalogue/ProductType.h"
#include "catalogue/ProductTypeState.h"
#include "catalogue/Remark.h"
#include "catalogue/RemarkState.h"
#include "shell/DataItemDialog.h"
#include "shell/PreferenceStore.h"
#include "client/ApiCore.h"
#include "shell/ReorderListModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using brontel::test::descriptions;
using brontel::test::Messages;
using brontel::test::run;
using brontel::test::Unreachable;
using brontel::test::spinUntil;

namespace {

std::unique_ptr<SortableListState> listOf(const QString &kind)
{
    if (kind == QLatin1String("product types"))
        return std::make_unique<ProductTypeState>();
    if (kind == QLatin1String("remarks"))
        return std::make_unique<RemarkState>();
    if (kind == QLatin1String("tables"))
        return std::make_unique<SeatState>();
    if (kind == QLatin1String("order types"))
        return std::make_unique<OrderTypeState>();
    if (kind == QLatin1String("zones"))
        return std::make_unique<ZoneState>();
    if (kind == QLatin1String("departments"))
        return std::make_unique<DepartmentState>();
    if (kind == QLatin1String("option groups"))
        return std::make_unique<OptionState>();
    return std::make_unique<CouponState>();
}

// The kinds whose rows are added, renamed and deleted through the list itself.
void editableKinds()
{
    QTest::addColumn<QString>("kind");
    for (const char *k : {"product types", "remarks", "tables", "order types", "zones"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

// The list as a screen opened now reads it.
QStringList serviceList(const QString &kind)
{
    auto fresh = listOf(kind);
    const auto read = run(fresh->getData());
    if (!read.ok() || !*read.value)
        return {QStringLiteral("(not read)")};
    return descriptions(fresh->rows());
}

} // namespace

class TestSortableLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;

    brontel::test::ServiceFixture &svc() { return m_env->service(); }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs("owner"), qPrintable(m_env->errorText()));
    }

    void cleanup()
    {
        svc().exec("DROP TRIGGER IF EXISTS no_sort");
    }

    void blankNameIsRefusedUnsent_data() { editableKinds(); }
    void blankNameIsRefusedUnsent()
    {
        QFETCH(QString, kind);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const QStringList before = descriptions(list->rows());
        Messages messages(list.get());
        QCOMPARE(*run(list->saveData("Add", "-1", -1, "   ")).value, false);
        QCOMPARE(messages.last(), qtTrId(list->fieldLabel()) + ' ' + qtTrId("app.MustBeEnter"));
        if (!before.isEmpty()) {
            QCOMPARE(*run(list->saveData("Edit", list->rows().first().recordID, 0, "")).value, false);
            QCOMPARE(descriptions(list->rows()), before);
        }
        QCOMPARE(serviceList(kind), before);
    }

    // A second save or a delete while one runs does nothing; the first one still lands.
    void oneStepAtATime_data() { editableKinds(); }
    void oneStepAtATime()
    {
        QFETCH(QString, kind);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const QString name = QStringLiteral("ทีละขั้น One step ") + kind;
        QSignalSpy busy(list.get(), &SortableListState::processing);
        QCoro::Task<bool> first = list->saveData("Add", "-1", -1, name);
        QVERIFY(list->busy());
        QCOMPARE(*run(list->saveData("Add", "-1", -1, name + " 2")).value, false);
        if (!list->rows().isEmpty())
            QCOMPARE(*run(list->deleteData(list->rows().first().recordID, list->rows().first().description)).value,
                     false);
        if (list->model()->reorderable()) {
            // A drop meanwhile is not stored and does not stay on screen.
            const QList<ReorderListModel::Row> shown = list->model()->rows();
            QVERIFY(list->model()->moveRow({}, 0, {}, int(shown.size())));
            QCOMPARE(list->model()->rows(), shown);
        }
        QCOMPARE(*run(std::move(first)).value, true);
        QVERIFY(!list->busy());
        QCOMPARE(busy.size(), 2);
        QVERIFY(descriptions(list->rows()).contains(name));
        QVERIFY(!serviceList(kind).contains(name + " 2"));
        const int index = int(descriptions(list->rows()).indexOf(name));
        QVERIFY(*run(list->deleteData(list->rows().at(index).recordID, name)).value);
    }

    // A rename whose reply was lost was stored all the same: the retry is
    // answered "no change", and the list shows the name the service holds.
    void retryAnsweredNoChangeShowsTheService_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::newRow("product types") << "product types" << "UpdateProductType";
        QTest::newRow("remarks") << "remarks" << "UpdateRemark";
        QTest::newRow("tables") << "tables" << "UpdateTable";
        QTest::newRow("order types") << "order types" << "UpdateOrderType";
        QTest::newRow("zones") << "zones" << "UpdateZone";
    }
    void retryAnsweredNoChangeShowsTheService()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const QString before = QStringLiteral("ก่อน Before ") + kind;
        const QString after = QStringLiteral("หลัง After ") + kind;
        QVERIFY(*run(list->saveData("Add", "-1", -1, before)).value);
        const int index = int(descriptions(list->rows()).indexOf(before));
        QVERIFY(index >= 0);
        const QString id = list->rows().at(index).recordID;
        {
            brontel::test::FaultProxy proxy(svc());
            auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
            myAPI::dropKeptConnections();
            proxy.arm(script, 1, brontel::test::FaultProxy::Fault::ReplyLost);
            QCOMPARE(*run(list->saveData("Edit", id, index, after)).value, false);
            QVERIFY(proxy.fired());
        }
        myAPI::dropKeptConnections();
        QCOMPARE(list->rows().at(index).description, before);
        QCOMPARE(*run(list->saveData("Edit", id, index, after)).value, true);
        const QStringList shown = descriptions(list->rows());
        QVERIFY2(shown.contains(after) && !shown.contains(before), qPrintable(shown.join(" | ")));
        QCOMPARE(shown, serviceList(kind));
        const int now = int(shown.indexOf(after));
        QVERIFY(*run(list->deleteData(list->rows().at(now).recordID, after)).value);
    }

    // The row leaves only once the service took it out, the user is told,
    // and the list is the one the service now has.
    void deleteSaysSoAndShowsTheServiceList_data() { editableKinds(); }
    void deleteSaysSoAndShowsTheServiceList()
    {
        QFETCH(QString, kind);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const QString name = QStringLiteral("ลบทิ้ง Gone ") + kind;
        QVERIFY(*run(list->saveData("Add", "-1", -1, name)).value);
        const int index = int(descriptions(list->rows()).indexOf(name));
        QVERIFY(index >= 0);
        Messages messages(list.get());
        QVERIFY(*run(list->deleteData(list->rows().at(index).recordID, name)).value);
        QCOMPARE(messages.texts.first(), qtTrId("app.Delete") + " : " + name);
        QVERIFY(!descriptions(list->rows()).contains(name));
        QCOMPARE(descriptions(list->rows()), serviceList(kind));
        QCOMPARE(list->positions(), ReorderListModel::freshPositions(int(list->rows().size())));
    }

    // A place the service refuses: every row was posted, the list goes back
    // to what the service holds and the user is told the order was not saved.
    void refusedOrderPutsTheListBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("product types") << "product types" << "product_type";
        QTest::newRow("tables") << "tables" << "dining_table";
        QTest::newRow("order types") << "order types" << "order_type";
    }
    void refusedOrderPutsTheListBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const int n = int(list->rows().size());
        QVERIFY(n >= 2);
        QVERIFY(list->model()->reorderable());
        const QString first = list->rows().first().recordID;
        QVERIFY(svc().exec(QStringLiteral("CREATE TRIGGER no_sort BEFORE UPDATE OF SortID ON %1 "
                                          "WHEN OLD.RecordID = %2 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                               .arg(table, first)));
        Messages messages(list.get());
        QSignalSpy posted(list.get(), &SortableListState::positionsPosted);
        // The first row dropped below the last.
        QVERIFY(list->model()->moveRow({}, 0, {}, n));
        QVERIFY(spinUntil([&] { return !messages.texts.isEmpty(); }));
        QVERIFY2(messages.last().startsWith(qtTrId("masters.OrderNotSaved")), qPrintable(messages.last()));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).at(0).toInt(), n);
        QCOMPARE(posted.at(0).at(1).toInt(), 1);
        QVERIFY(svc().exec("DROP TRIGGER no_sort"));
        QCOMPARE(descriptions(list->rows()), serviceList(kind));
        QVERIFY(!list->busy());
    }

    // A list that could not be read (refused, unreadable, not reached) keeps
    // the rows it showed and says which read failed and why, until a read
    // again answers; a refresh reads it as well.
    void unreadListSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");  // 0: the service is not reached
        const QList<QPair<const char *, const char *>> kinds = {
            {"product types", "GetProductType"}, {"remarks", "GetRemarkList"},
            {"tables", "GetTableView"},          {"order types", "GetOrderType"},
            {"zones", "GetZoneActiveList"},      {"departments", "GetDepartmentList"},
            {"option groups", "GetOptionList"},  {"coupons", "GetCouponList"}};
        for (const auto &[kind, script] : kinds)
            for (const auto &[fault, status] : QList<QPair<const char *, int>>{
                     {"500", 500}, {"404", 404}, {"not JSON", 200}, {"not reached", 0}})
                QTest::addRow("%s, %s", kind, fault) << QString::fromLatin1(kind) << QString::fromLatin1(script) << status;
    }
    void unreadListSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        QFETCH(int, status);
        const QString php = script + QStringLiteral(".php");
        const QString told = status == 0     ? qtTrId("client.ReadNotReached").arg(php)
                             : status == 200 ? qtTrId("client.ReadUnreadable").arg(php)
                                             : qtTrId("client.ReadRefused").arg(php).arg(status);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        const QStringList shown = descriptions(list->rows());
        QSignalSpy changed(list->reads(), &ReadState::changed);
        brontel::test::FaultProxy proxy(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        {
            std::optional<Unreachable> down;
            if (status == 0)
                down.emplace();
            else
                proxy.answer(script, status);
            QCOMPARE(*run(list->getData()).value, false);
            QVERIFY(list->readFailed());
            QCOMPARE(descriptions(list->rows()), shown);
            QCOMPARE(list->model()->rowCount(), shown.size());
            QCOMPARE(list->reads()->text(), told);
            QVERIFY(changed.size() >= 1);
            // A read again while it still fails keeps the rows and the failure.
            QVERIFY(run(list->reads()->readAgain()).ok());
            QCOMPARE(descriptions(list->rows()), shown);
            QCOMPARE(list->reads()->text(), told);
        }
        proxy.disarm();
        QVERIFY(run(list->reads()->readAgain()).ok());
        QVERIFY(!list->readFailed());
        QCOMPARE(list->reads()->text(), QString());
        QCOMPARE(descriptions(list->rows()), serviceList(kind));

        // The refresh reads it too, and clears it once it answers.
        proxy.answer(script, status == 0 ? 500 : status);
        QVERIFY(run(list->refresh()).ok());
        QVERIFY(list->readFailed());
        proxy.disarm();
        QVERIFY(run(list->refresh()).ok());
        QCOMPARE(list->reads()->text(), QString());
    }

    // Through the page: the bar is found by its accessible name, says which
    // read failed, and its Read again (or the refresh) reads the list.
    void readAgainBarOnThePage()
    {
        brontel::test::FaultProxy proxy(svc());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        proxy.answer(QStringLiteral("GetRemarkList"), 500);
        Remark page;
        page.show();
        auto *state = page.findChild<SortableListState *>();
        QVERIFY(state);
        QWidget *bar = nullptr;
        for (QWidget *w : page.findChildren<QWidget *>())
            if (w->accessibleName() == qtTrId("shell.ListsNotRead"))
                bar = w;
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        const QString told = qtTrId("client.ReadRefused").arg(QStringLiteral("GetRemarkList.php")).arg(500);
        QVERIFY(!bar->findChildren<QLabel *>().isEmpty());
        QCOMPARE(bar->findChildren<QLabel *>().first()->text(), told);
        QPushButton *readAgain = brontel::test::readAgainButton(bar);
        QVERIFY(readAgain);

        // Still refused: the bar stays, and its button can be tapped again.
        QTest::mouseClick(readAgain, Qt::LeftButton);
        QTRY_VERIFY(readAgain->isEnabled());
        QVERIFY(bar->isVisible());
        proxy.disarm();
        QTest::mouseClick(readAgain, Qt::LeftButton);
        QTRY_VERIFY(!bar->isVisible());
        const QStringList listed = serviceList(QStringLiteral("remarks"));
        QCOMPARE(descriptions(state->rows()), listed);
        QCOMPARE(page.list()->model()->rowCount(), state->rows().size());

        // The refresh shows a failure as well, and clears it once read.
        proxy.answer(QStringLiteral("GetRemarkList"), 404);
        QTest::mouseClick(page.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(descriptions(state->rows()), listed);
        proxy.disarm();
        QTest::mouseClick(page.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(!bar->isVisible());
    }

    // A rename the service refuses comes back in the item dialog as typed.
    void refusedRenameReopensTheDialog_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"product types", "remarks", "tables", "order types"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void refusedRenameReopensTheDialog()
    {
        QFETCH(QString, kind);
        std::unique_ptr<SortableListPage> page;
        if (kind == QLatin1String("product types"))
            page = std::make_unique<ProductType>();
        else if (kind == QLatin1String("remarks"))
            page = std::make_unique<Remark>();
        else if (kind == QLatin1String("tables"))
            page = std::make_unique<Seat>();
        else
            page = std::make_unique<OrderType>();
        page->show();
        auto *state = page->findChild<SortableListState *>();
        QVERIFY(state);
        QTRY_VERIFY(state->rows().size() >= 2);
        const QString taken = state->rows().at(0).description;
        DataItemDialog *dialog = page->openItemDialog(1);
        dialog->field()->setText(taken);
        dialog->saveDialog();
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("error.FoundDuplicateData") + " : " + taken);
        DataItemDialog *again = nullptr;
        QTRY_VERIFY((again = page->findChild<DataItemDialog *>()) && again->isVisible());
        QCOMPARE(again->field()->text(), taken);
        again->reject();
        QCOMPARE(descriptions(state->rows()).count(taken), 1);
    }
};

QTEST_MAIN(TestSortableLists)
#include "tst_sortable_lists.moc"
