// What every kind of master list does alike, against the real stand-in
// service: a blank name never leaves the till, one long step at a time, a
// delete says so and shows the service's list, a refused order puts the list
// back, an unread list says so, and a refused save reopens its dialog.
#include "ScreenTest.h"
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

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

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
    if (!run(fresh->getData()).ok())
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

    void unreadListSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"product types", "remarks", "tables", "order types", "zones", "departments",
                              "option groups", "coupons"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void unreadListSaysSo()
    {
        QFETCH(QString, kind);
        auto list = listOf(kind);
        QVERIFY(run(list->getData()).ok());
        QSignalSpy failed(list.get(), &SortableListState::loadFailed);
        {
            Unreachable down;
            QCOMPARE(*run(list->getData()).value, false);
        }
        QVERIFY(list->readFailed());
        QVERIFY(list->rows().isEmpty());
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), qtTrId("masters.ListNotRead"));
        QVERIFY(*run(list->getData()).value);
        QVERIFY(!list->readFailed());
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
