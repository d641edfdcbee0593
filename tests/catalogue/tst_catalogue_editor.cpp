// The product editor against the stand-in shop with the demo menu: a new
// product with choice levels saved with a new product code and sold through
// the sale screen's reads, its rows sent again from their delete when a save
// stops part-way, its
// picture uploaded as a JPEG, delete, the form kept after a failed save, and
// its lists not read told in a bar with Read again while Save waits for them.
#include "ChoiceGroupEditState.h"
#include "ReadAgainButton.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "FoodMenuItemDialog.h"
#include "FoodMenuItemDialogState.h"
#include "FoodMenuState.h"

#include "CallRunner.h"
#include "../sale/FaultProxy.h"
#include "ScreenTest.h"
#include "client/CatalogueApi.h"
#include "client/ProductEditApi.h"
#include "documents/ChoiceRows.h"
#include "client/SaleLookupApi.h"
#include "shell/ConfirmDialog.h"
#include "shell/DepartmentEditTitle.h"
#include "shell/PreferenceStore.h"
#include "shell/ReadAgainBar.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using brontel::test::FaultProxy;
using brontel::test::run;

namespace {

// Drives the product editor's state, and for some cases its dialog, against a running shop, then
// checks the outcome both through the client's reads and in the shop's own database. Editors are
// opened by helpers that start the reads and return at once, so a test waits for the load state
// before it types or saves. Failures are made by pointing the server name at a proxy that spoils
// chosen requests. The slots depend on their order: the product with three levels is made early
// and reused by the row-save tests. This constant bounds each of those waits, in milliseconds.
constexpr int kWait = 30000;

// What the editor handed back when it finished. The index starts at -2 because -1 is what an Add
// editor is opened with, so an untouched record cannot pass for a real call.
struct CallBackArgs {
    int calls = 0;
    QString mode;
    int index = -2;
    QString productId;
    QString name;
    QString imageFile;
    QString typeLabel;
};

// The callback keeps a reference to args, so args must outlive the editor; the tests declare it
// first for that reason. The two lists and the last text are dropped.
FoodMenuItemDialogState::CallBack recordInto(CallBackArgs &args)
{
    return [&args](QList<myAPI::Product>, QList<ProductModel>, QString mode, int index, QString id, QString name,
                   QString file, QString label, QString) {
        ++args.calls;
        args.mode = mode;
        args.index = index;
        args.productId = id;
        args.name = name;
        args.imageFile = file;
        args.typeLabel = label;
    };
}

// Opens the editor on a blank product at index -1. It returns while the reads are still running,
// so the caller has to wait for the load state to leave Loading.
std::unique_ptr<FoodMenuItemDialogState> openAdd(CallBackArgs &args)
{
    auto s = std::make_unique<FoodMenuItemDialogState>(-1, QStringLiteral("Add"),
                                                       QList<ProductModel>{FoodMenuState::newProduct()},
                                                       recordInto(args), QStringLiteral("All"), QString(),
                                                       QStringLiteral("1"), QList<myAPI::Product>{});
    s->setJpegEncoder(&FoodMenuItemDialog::jpegOf);  // as the dialog gives it
    s->initState();
    return s;
}

// Reads the stored record first and then opens the editor on it. A null result means that the
// product could not be read or was not found.
std::unique_ptr<FoodMenuItemDialogState> openEdit(const QString &id, CallBackArgs &args)
{
    auto records = run(myAPI::getProductWithRecordID(id));
    if (!records.ok() || records.value->isEmpty())
        return {};
    auto s = std::make_unique<FoodMenuItemDialogState>(0, QStringLiteral("Edit"), *records.value, recordInto(args),
                                                       QStringLiteral("All"), QString(), QStringLiteral("1"),
                                                       QList<myAPI::Product>{});
    s->setJpegEncoder(&FoodMenuItemDialog::jpegOf);
    s->initState();
    return s;
}

// What a read of `script` refused with `status` (200: answered with no JSON) is told as.
QString toldFor(const char *textId, const QString &script, int status)
{
    // For GetChoice and status 500 this gives the list's own text, a blank, and the refusal text
    // with GetChoice.php and 500 filled in. Status 200 takes the other text, since the reply came
    // but could not be read.
    const QString file = script + QStringLiteral(".php");
    const QString why = status == 200 ? qtTrId("client.ReadUnreadable").arg(file)
                                      : qtTrId("client.ReadRefused").arg(file).arg(status);
    return qtTrId(textId) + QLatin1Char(' ') + why;
}

// The lists the editor read, to compare one editor with another.
struct EditorLists {
    QList<catalogue::DropEntry> types, options;
    QList<OptionItemModel> optionItems;
    QList<myAPI::ProductChoice> choices;
};

// Returns copies, so lists taken from one editor stay as they were while another editor loads or
// the same one reads again.
EditorLists listsOf(FoodMenuItemDialogState &s)
{
    return {s.productTypeItems(), s.optionItems(), s.optionItemList(), s.productChoice()};
}

// A picture in one colour, encoded in memory. It is a PNG so that a JPEG found later proves that
// the editor converted it.
QByteArray pngBytes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Goes by the first bytes and not by a file name, because a PNG could carry a .jpg name.
bool isJpeg(const QByteArray &b)
{
    return b.startsWith(QByteArray::fromHex("ffd8ff"));
}

} // namespace

// Lets a fault be held in a variant, which a column of a test data table needs.
Q_DECLARE_METATYPE(FaultProxy::Fault)

class TestCatalogueEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    QTemporaryDir m_files;
    // Set at the very end of newProductWithChoicesSavesAndSells. The later tests that need it
    // check that it is not empty, so they fail with a clear cause when that test failed or was not
    // run.
    QString m_choiceProduct;   // the product made with three levels

    brontel::test::ServiceFixture &service() { return m_env->service(); }

    // A failed read comes back as an empty list, so a caller should check the size before it looks
    // at single rows.
    QList<myAPI::ProductChoice> rowsOnService(const QString &id)
    {
        auto rows = run(myAPI::fetchGetProductChoices(id));
        return rows.ok() ? *rows.value : QList<myAPI::ProductChoice>{};
    }

    // Every row of the three-level product saved at `price` through a
    // proxy that fails one post once: the save says it is left open, is
    // not reported done, and its record stays for a re-send.
    void failRowSave(const QString &price, const QString &script, int nth, FaultProxy::Fault fault)
    {
        FaultProxy proxy(service());
        // Held in a local so that the client talks to the proxy for the rest of this method; the
        // checks made after it returns go to the shop directly again.
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        CallBackArgs args;
        auto s = openEdit(m_choiceProduct, args);
        QVERIFY(s);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        // Changes each row, so that a row left over from before the save can be told from one that
        // the save wrote.
        for (int i = 0; i < s->productChoice().size(); ++i) {
            myAPI::ProductChoice r = s->productChoice().at(i);
            r.price = price;
            s->saveChoiceItem(i, r);
        }
        // Armed once the editor has loaded, so that the fault is aimed at the save and not at the
        // reads before it.
        proxy.arm(script, nth, fault);
        QSignalSpy snacks(s.get(), &FoodMenuItemDialogState::snack);
        auto failed = run(s->saveDialog());
        // Without this check, a save that failed for some other reason would look like the case
        // under test.
        QVERIFY(proxy.fired());
        QCOMPARE(*failed.value, FoodMenuItemDialogState::SaveOutcome::Failed);
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), journal::toldLeftOpen(s->nameController));
        // The unfinished save is remembered on this side, which is what allows the next opening of
        // the product to send the rows again.
        QVERIFY(myAPI::choiceRowsUnfinished(m_choiceProduct));
        // The callback belongs to a finished save; a caller that heard of this one would show a
        // product that is not stored.
        QCOMPARE(args.calls, 0);
    }

    // The product opened again after its row save stopped: it loads, says
    // once what became of the rows left open (`note` of its name), and
    // leaves none open.
    void reopenAfterStoppedSave(QString (*note)(const QString &), CallBackArgs &args,
                                std::unique_ptr<FoodMenuItemDialogState> &reopened)
    {
        // Handed to the caller by reference so that it can go on to check the same editor. The
        // caller's args must live at least as long.
        reopened = openEdit(m_choiceProduct, args);
        QVERIFY(reopened);
        // The reads finish in the event loop, which has not run since the editor was opened, so a
        // spy attached here still catches the message.
        QSignalSpy told(reopened.get(), &FoodMenuItemDialogState::snack);
        QTRY_COMPARE_WITH_TIMEOUT(reopened->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), note(reopened->nameController));
        // Whether the rows were sent again or left alone, the record has to be gone, or each later
        // opening would deal with it once more.
        QVERIFY(!myAPI::choiceRowsUnfinished(m_choiceProduct));
    }

private slots:
    // When this slot fails, Qt Test skips the test slots, so they can rely on a running shop and a
    // signed-in owner.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
    }

    void addFillsDefaults()
    {
        CallBackArgs args;
        auto s = openAdd(args);
        // Waits for the end of loading and not for success, so a failed load shows at once as a
        // wrong state instead of as a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(s->loadState() != FoodMenuItemDialogState::LoadState::Loading, kWait);
        QCOMPARE(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded);
        // The id of a product that has not been stored; a save replaces it with the one the
        // service gives.
        QCOMPARE(s->productId(), QStringLiteral("-1"));
        QCOMPARE(s->productTypeDropdownValue(), QStringLiteral("1"));
        QCOMPARE(s->optionDropdownValue(), QStringLiteral("0"));
        QVERIFY(!s->swtChoiceEdit());
        QVERIFY(!s->swtInventory && !s->swtDiscountAble && !s->swtBuffet);
        // A new product has no rows of its own, while the lists for the two dropdowns must have
        // been read.
        QVERIFY(s->productChoice().isEmpty());
        QVERIFY(!s->productTypeItems().isEmpty());
        QVERIFY(!s->optionItems().isEmpty());
        QVERIFY(s->canSave());
    }

    // Three levels of 2, 2 and 1 values: four rows keyed id, id-001 .. id-003.
    void newProductWithChoicesSavesAndSells()
    {
        CallBackArgs args;
        auto s = openAdd(args);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        s->nameController = QStringLiteral("Boat noodles");
        s->priceController = QStringLiteral("55");
        s->costController = QStringLiteral("20");
        s->barCodeController = QStringLiteral("8851234500019");
        s->swtInventory = true;
        s->setChoiceEdit(true);

        // The level editor gets pointers to the rows and the record inside s, so s must stay alive
        // while it is in use and its save writes straight into them.
        ChoiceGroupEditState levels(s->nameController, &s->productChoice(), &s->record(), s->priceController,
                                    s->costController);
        levels.setLevelName(1, QStringLiteral("Size"));
        levels.setLevelList(1, QStringLiteral("S, M"));
        levels.setLevelName(2, QStringLiteral("Heat"));
        levels.setLevelList(2, QStringLiteral("Hot,Mild"));
        levels.setLevelName(3, QStringLiteral("Topping"));
        levels.setLevelList(3, QStringLiteral("Egg"));
        levels.doChoiceActive();
        QVERIFY(levels.save());
        // The rows and the record were changed through those pointers, so the state has to be told
        // of it before it is used further.
        s->choicesEdited();
        QCOMPARE(s->productChoice().size(), 4);
        // The rows run S/Hot, S/Mild, M/Hot, M/Mild, each with Egg, so index 3 is M/Mild/Egg. A
        // copy is edited and then given back by its index.
        myAPI::ProductChoice big = s->productChoice().at(3);
        big.price = QStringLiteral("70");
        big.cost = QStringLiteral("28");
        s->saveChoiceItem(3, big);

        auto saved = run(s->saveDialog());
        QVERIFY2(saved.ok(), qPrintable(saved.why()));
        QCOMPARE(*saved.value, FoodMenuItemDialogState::SaveOutcome::Saved);
        const QString id = s->productId();
        // The id was "-1" until now; a positive number shows that the service stored the product
        // and that the editor took over its id.
        QVERIFY(id.toInt() > 0);
        QVERIFY2(s->productCode().startsWith(QLatin1String("PDR")), qPrintable(s->productCode()));
        QCOMPARE(service().scalar(QStringLiteral("SELECT ProductCode FROM product WHERE RecordID = ?"), {id}),
                 s->productCode());
        // Saving does not call back by itself in the state; the call is made separately once the
        // outcome is known.
        s->callBack(s->mode());
        QCOMPARE(args.calls, 1);
        QCOMPARE(args.mode, QStringLiteral("Add"));
        // The callback still passes "-1" for a product added, although productId() already holds
        // the stored id. Code that receives it cannot use this value to find the new product.
        QCOMPARE(args.productId, QStringLiteral("-1"));
        QCOMPARE(args.name, QStringLiteral("Boat noodles"));

        const auto rows = rowsOnService(id);
        QStringList items, prices;
        for (const auto &r : rows) {
            items << r.item;
            prices << r.price;
        }
        QCOMPARE(items, (QStringList{id, id + "-001", id + "-002", id + "-003"}));
        // Three rows have the price typed in the editor and the last the one set for it alone, so
        // a single row's price survives the save.
        QCOMPARE(prices, (QStringList{"55", "55", "55", "70"}));
        QCOMPARE(rows.at(0).choiceName1, QStringLiteral("Size"));
        QCOMPARE(rows.at(3).choiceValue2, QStringLiteral("Mild"));
        QCOMPARE(rows.at(3).choiceValue3, QStringLiteral("Egg"));

        // Reopened: the same rows and prices, the switch on.
        CallBackArgs again;
        // A second editor starts from what the service returns, so nothing checked below can come
        // from the first editor's memory.
        auto edit = openEdit(id, again);
        QVERIFY(edit);
        QTRY_COMPARE_WITH_TIMEOUT(edit->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        QVERIFY(edit->swtChoiceEdit());
        QCOMPARE(edit->productChoice().size(), 4);
        QCOMPARE(edit->productChoice().at(3).price, QStringLiteral("70"));
        QCOMPARE(edit->nameController, QStringLiteral("Boat noodles"));
        QCOMPARE(edit->record().choiceList2, QStringLiteral("Hot,Mild"));

        // The sale screen's reads find it with its price and its choices.
        auto listed = run(myAPI::getProductList(QStringLiteral("ALL"), QStringLiteral("Boat noodles")));
        QVERIFY2(listed.ok(), qPrintable(listed.why()));
        QCOMPARE(listed.value->size(), 1);
        QCOMPARE(listed.value->first().recordID, id);
        QCOMPARE(listed.value->first().price, QStringLiteral("55"));
        QCOMPARE(listed.value->first().choiceLevel1, QStringLiteral("Size"));
        QCOMPARE(listed.value->first().productCode, s->productCode());
        // Reached when the checks above have passed, since a failed one leaves the method; a
        // half-made product is therefore not handed on.
        m_choiceProduct = id;
    }

    void editedLevelsKeepSurvivingPrices()
    {
        QVERIFY(!m_choiceProduct.isEmpty());
        CallBackArgs args;
        auto s = openEdit(m_choiceProduct, args);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        ChoiceGroupEditState levels(s->nameController, &s->productChoice(), &s->record(), s->priceController,
                                    s->costController);
        // Levels 2 and 3 stay as they were, so three sizes, two heats and one topping give six
        // rows, with the two for L at the end.
        levels.setLevelList(1, QStringLiteral("S,M,L"));
        QVERIFY(levels.save());
        s->choicesEdited();
        auto saved = run(s->saveDialog());
        QCOMPARE(*saved.value, FoodMenuItemDialogState::SaveOutcome::Saved);

        const auto rows = rowsOnService(m_choiceProduct);
        QCOMPARE(rows.size(), 6);
        // M/Mild is still the fourth row, because L was added after it, and it must have kept its
        // own price of 70 instead of the product's 55.
        QCOMPARE(rows.at(3).choiceValue1 + rows.at(3).choiceValue2, QStringLiteral("MMild"));
        QCOMPARE(rows.at(3).price, QStringLiteral("70"));
        // Six rows run from the bare id to 005.
        QCOMPARE(rows.at(5).item, m_choiceProduct + "-005");
        // The level list is stored with the product and apart from the rows, so it is checked
        // separately.
        QCOMPARE(service().scalar(QStringLiteral("SELECT ChoiceList1 FROM product WHERE RecordID = ?"), {m_choiceProduct}),
                 QStringLiteral("S,M,L"));
    }

    // One post of the rows' save fails once (refused, never reaching the
    // service, or stored with its reply lost): the save is not reported
    // saved and says the rows go again; reopening the product sends them
    // again from the delete and says so. The service then holds each row
    // once, as last edited.
    void interruptedRowSaveIsSentAgainFromTheDelete_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("nth");
        QTest::addColumn<FaultProxy::Fault>("fault");
        const auto faults = FaultProxy::faults();
        // The three places matter in different ways: at the delete, at the first row once the old
        // ones are gone, and at the third row with two new ones already in. Each is combined with
        // each kind of fault.
        const QList<QPair<QString, int>> posts{{"DeleteAllChoice", 1}, {"AddChoiceItem", 1}, {"AddChoiceItem", 3}};
        for (const auto &p : posts)
            for (const auto &f : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1 #%2, %3").arg(p.first).arg(p.second).arg(QString::fromLatin1(f.first))))
                    << p.first << p.second << f.second;
    }
    void interruptedRowSaveIsSentAgainFromTheDelete()
    {
        QFETCH(QString, script);
        QFETCH(int, nth);
        QFETCH(FaultProxy::Fault, fault);
        QVERIFY(!m_choiceProduct.isEmpty());
        const int count = rowsOnService(m_choiceProduct).size();
        // The fault may be set for the third row, so there must be rows after it for the save to
        // stop in the middle.
        QVERIFY(count >= 4);
        // Counts across the data rows, giving the prices 101, 102 and so on. With one price for
        // each run, rows stored by an earlier run cannot pass for those sent again.
        static int attempt = 0;
        const QString price = QString::number(100 + ++attempt);

        failRowSave(price, script, nth, fault);
        // A failed check inside a helper leaves the helper alone and not this slot, so the slot
        // has to ask and stop by itself.
        if (QTest::currentTestFailed())
            return;

        CallBackArgs args;
        std::unique_ptr<FoodMenuItemDialogState> reopened;
        reopenAfterStoppedSave(&journal::toldResent, args, reopened);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(reopened->productChoice().size(), count);

        const auto rows = rowsOnService(m_choiceProduct);
        QCOMPARE(rows.size(), count);
        // Taken with the row count above, this shows that no id is stored twice, which could
        // happen if a row whose reply was lost were simply added again.
        QCOMPARE(service().scalar(QStringLiteral("SELECT count(DISTINCT Item) FROM product_choice WHERE ProductID = ?"),
                                  {m_choiceProduct}),
                 QString::number(count));
        for (int i = 0; i < rows.size(); ++i) {
            // The order is checked along with the ids: row i must carry the id that belongs to
            // place i.
            QCOMPARE(rows.at(i).item, myAPI::choiceRowId(m_choiceProduct, i));
            QCOMPARE(rows.at(i).price, price);
        }
    }

    // Another terminal saves the product's rows after this terminal's save
    // of them stopped half-way: opening the product again leaves the newer
    // rows and tells the user to check, instead of sending the older ones
    // over them.
    void interruptedRowSaveNeverOverwritesANewerSave()
    {
        QVERIFY(!m_choiceProduct.isEmpty());
        // Read before the fault, since the save below removes rows and the other terminal's save
        // needs the full set.
        const QList<myAPI::ProductChoice> before = rowsOnService(m_choiceProduct);
        QVERIFY(before.size() >= 4);
        // The third row fails after the delete and two rows at 70, so the service holds part of a
        // list while this side remembers an unfinished save.
        failRowSave(QStringLiteral("70"), QStringLiteral("AddChoiceItem"), 3, FaultProxy::Fault::Refused);
        if (QTest::currentTestFailed())
            return;
        // The other terminal: every row at 95, as its own save stores them.
        const QString cloud = service().cloudId();
        // Posted to the service directly and not through the client, so that this terminal's
        // record of its unfinished save is left as it was.
        QCOMPARE(service().post("DeleteAllChoice.php", {{"sDBF", cloud}, {"sRecordID", m_choiceProduct}}).status, 200);
        for (int i = 0; i < before.size(); ++i) {
            const myAPI::ProductChoice &r = before.at(i);
            // Names, values and ids are those of the rows read before; the price of 95 is what
            // marks them as the newer save.
            const auto reply = service().post(
                "AddChoiceItem.php",
                {{"sDBF", cloud}, {"sRecordID", m_choiceProduct}, {"sR", myAPI::choiceRowId(m_choiceProduct, i)},
                 {"sChoiceName1", r.choiceName1}, {"sChoiceValue1", r.choiceValue1},
                 {"sChoiceName2", r.choiceName2}, {"sChoiceValue2", r.choiceValue2},
                 {"sChoiceName3", r.choiceName3}, {"sChoiceValue3", r.choiceValue3}, {"sPrice", "95"},
                 {"sCost", r.cost}, {"sBarCode", r.barCode}, {"sMinimumStock", r.minimumStock}});
            QCOMPARE(reply.status, 200);
        }

        CallBackArgs args;
        std::unique_ptr<FoodMenuItemDialogState> reopened;
        // The same steps as after a plain interruption, but the message expected is that a newer
        // save was found.
        reopenAfterStoppedSave(&journal::toldSuperseded, args, reopened);
        if (QTest::currentTestFailed())
            return;
        const auto rows = rowsOnService(m_choiceProduct);
        QCOMPARE(rows.size(), before.size());
        // A price of 70 here would mean that the older rows had been sent over the newer ones.
        for (const myAPI::ProductChoice &r : rows)
            QCOMPARE(r.price, QStringLiteral("95"));
        QCOMPARE(reopened->productChoice().size(), before.size());
    }

    void choicesOffWritesTheSingleItem()
    {
        QVERIFY(!m_choiceProduct.isEmpty());
        CallBackArgs args;
        auto s = openEdit(m_choiceProduct, args);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        // Switched off, the product is sold as one item. The save replaces the six rows with a
        // single one that has the bare product id, no choice values and the price from the
        // editor's own field.
        s->setChoiceEdit(false);
        s->priceController = QStringLiteral("65");
        auto saved = run(s->saveDialog());
        QCOMPARE(*saved.value, FoodMenuItemDialogState::SaveOutcome::Saved);
        const auto rows = rowsOnService(m_choiceProduct);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().item, m_choiceProduct);
        QCOMPARE(rows.first().price, QStringLiteral("65"));
        QVERIFY(rows.first().choiceValue1.isEmpty());
    }

    // A PNG from a file goes up as a JPEG named after the product and is served back.
    void pictureFromFileIsUploadedAsJpeg()
    {
        const QString png = m_files.filePath(QStringLiteral("dish.png"));
        {
            QFile f(png);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pngBytes(64, 48));
        }
        CallBackArgs args;
        auto s = openAdd(args);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        s->nameController = QStringLiteral("Pictured dish");
        s->priceController = QStringLiteral("45");
        // The conversion happens when the file is picked, with the encoder that openAdd has set,
        // so the copy waiting for the save is already a JPEG.
        QVERIFY(s->applyPickedFile(png, QStringLiteral("picked_image")));
        QVERIFY(s->pickedImageFile().endsWith(QLatin1String(".jpg")));
        QFile temp(s->pickedImageFile());
        QVERIFY(temp.open(QIODevice::ReadOnly));
        QVERIFY(isJpeg(temp.readAll()));

        auto saved = run(s->saveDialog());
        QCOMPARE(*saved.value, FoodMenuItemDialogState::SaveOutcome::Saved);
        const QString id = s->productId();
        // The file is named after the stored id, which a new product does not have before its
        // save.
        QCOMPARE(s->imageFileName(), id + QStringLiteral(".jpg"));
        // Once stored, the picture is no longer waiting to be uploaded.
        QVERIFY(s->pickedImageFile().isEmpty());
        QCOMPARE(service().scalar(QStringLiteral("SELECT ProductImageFile FROM product WHERE RecordID = ?"), {id}),
                 id + QStringLiteral(".jpg"));
        const auto served = service().get(QStringLiteral("/Restaurant/Data/%1/Images/Product/%2.jpg")
                                              .arg(service().cloudId(), id));
        QCOMPARE(served.status, 200);
        // The served bytes are checked as well as the database, since the file name there says
        // nothing of what the file holds.
        QVERIFY(isJpeg(served.body));
        QImage back;
        QVERIFY(back.loadFromData(served.body));
        QCOMPARE(back.size(), QSize(64, 48));

        // A second picture replaces the file under the same name; the editor
        // shows it under a new version.
        const qint64 version = s->imageVersion();
        // Given as bytes this time and not as a file. They are a PNG again, in another size, so
        // the served picture shows which of the two is stored.
        QVERIFY(s->applyImageBytes(pngBytes(32, 32), QStringLiteral("picked_image_2.jpg")));
        auto again = run(s->saveDialog());
        QCOMPARE(*again.value, FoodMenuItemDialogState::SaveOutcome::Saved);
        // The file name is the same as before, so the version is what tells the new picture from
        // the old one.
        QVERIFY(s->imageVersion() > version);
        const auto replaced = service().get(QStringLiteral("/Restaurant/Data/%1/Images/Product/%2.jpg")
                                                .arg(service().cloudId(), id));
        QVERIFY(back.loadFromData(replaced.body));
        QCOMPARE(back.size(), QSize(32, 32));
    }

    void bytesThatAreNoPictureAreRefused()
    {
        const QString fake = m_files.filePath(QStringLiteral("notes.jpg"));
        {
            // The name ends in .jpg while the content is text, so a check that went by the name
            // would let it through.
            QFile f(fake);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is a text file, not a picture\n");
        }
        CallBackArgs args;
        auto s = openAdd(args);
        QSignalSpy warnings(s.get(), &FoodMenuItemDialogState::warning);
        QVERIFY(!s->applyPickedFile(fake, QStringLiteral("picked_image")));
        QCOMPARE(warnings.size(), 1);
        // A refused file leaves nothing behind, neither a file nor bytes, so a later save has no
        // picture to send.
        QVERIFY(s->pickedImageFile().isEmpty());
        QVERIFY(!s->hasImageBytes());

        // The service refuses what is no JPEG, and removes only bare names of pictures.
        auto refused = run(myAPI::uploadProductImage(QStringLiteral("1"), QStringLiteral("P0001"), "plain text"));
        // A refusal is an answer and not a failed call: the call is ok, and the value says that
        // nothing was stored and why.
        QVERIFY2(refused.ok(), qPrintable(refused.why()));
        QVERIFY(!refused.value->stored());
        QVERIFY(!refused.value->error.isEmpty());
        auto noName = run(myAPI::removeProductImage(QString()));
        // The same holds for removing: the call succeeds and its value is false when no file was
        // removed.
        QVERIFY(noName.ok() && !*noName.value);
        auto path = run(myAPI::removeProductImage(QStringLiteral("../shop.sqlite")));
        QVERIFY(path.ok() && !*path.value);
        // Sent without the client's function, so that the service's own answer is checked. It
        // replies with status 200 and reports the refusal in the body.
        const auto direct = service().postRaw(
            QStringLiteral("/Restaurant/Data/%1/Images/RemoveImageProductFile.php").arg(service().cloudId()),
            "imageFileName=..%2Fshop.sqlite", "application/x-www-form-urlencoded");
        QCOMPARE(direct.status, 200);
        QVERIFY(direct.body.contains("\"StatusID\":\"0\""));
        QVERIFY(QFile::exists(service().databasePath()));
    }

    void deleteDeactivates()
    {
        CallBackArgs args;
        auto s = openAdd(args);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        s->nameController = QStringLiteral("Short-lived dish");
        auto saved = run(s->saveDialog());
        QCOMPARE(*saved.value, FoodMenuItemDialogState::SaveOutcome::Saved);
        const QString id = s->productId();

        CallBackArgs delArgs;
        auto edit = openEdit(id, delArgs);
        QTRY_COMPARE_WITH_TIMEOUT(edit->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        auto deleted = run(edit->deleteDialog());
        QVERIFY(deleted.ok() && *deleted.value);
        // As with a save, the state does not call back by itself; here the mode passed in is what
        // tells the caller of the delete.
        edit->callBack(QStringLiteral("Delete"));
        QCOMPARE(delArgs.mode, QStringLiteral("Delete"));
        QCOMPARE(delArgs.productId, id);
        // The record stays in the table with the status I, so other records that refer to the
        // product still find it.
        QCOMPARE(service().scalar(QStringLiteral("SELECT Status FROM product WHERE RecordID = ?"), {id}),
                 QStringLiteral("I"));
        auto listed = run(myAPI::getProductList(QStringLiteral("ALL"), QStringLiteral("Short-lived")));
        QVERIFY(listed.ok());
        // The list by name must leave the product out, although its record still exists.
        QVERIFY(listed.value->isEmpty());
    }

    // Each list the editor reads, refused or unreadable at the open: the
    // failure names that list and why, nothing stands in for it while the
    // others are filled, Save refuses with the reason where it would store
    // the product wrong, and Read again reads only that list once it answers.
    void unreadListIsToldAndReadAgain_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("textId");
        QTest::addColumn<bool>("saveRefused");
        // One line for each list: the script that reads it, the key it fails under, the text that
        // names it, and whether Save must wait for it.
        struct Read {
            const char *script;
            QString key;
            const char *textId;
            bool saveRefused;
        };
        const QList<Read> reads{
            {"GetProductType", FoodMenuItemDialogState::kTypes, "catalogue.TypesNotRead", true},
            {"GetOptionAllList", FoodMenuItemDialogState::kOptions, "catalogue.OptionGroupsNotRead", true},
            // Only shown: Save stores the group, not its items.
            {"GetOptionItem", FoodMenuItemDialogState::kOptionItems, "catalogue.OptionItemsNotRead", false},
            {"GetChoice", FoodMenuItemDialogState::kChoices, "catalogue.ChoicesNotRead", true},
        };
        // Each list is tried twice, once refused with 500 and once answered with 200 but no JSON,
        // which makes eight data rows from four lists.
        for (const Read &r : reads) {
            QTest::addRow("%s 500", r.script) << QString::fromLatin1(r.script) << 500 << r.key
                                              << QByteArray(r.textId) << r.saveRefused;
            QTest::addRow("%s not JSON", r.script) << QString::fromLatin1(r.script) << 200 << r.key
                                                   << QByteArray(r.textId) << r.saveRefused;
        }
    }
    void unreadListIsToldAndReadAgain()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(QByteArray, textId);
        QFETCH(bool, saveRefused);
        FaultProxy proxy(service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        // Drops connections left from earlier tests, so that the reads below start afresh through
        // the proxy.
        myAPI::dropKeptConnections();
        CallBackArgs args;
        // Product 2: a type, option group 1 with its items, four choice rows.
        auto clean = openEdit(QStringLiteral("2"), args);
        QVERIFY(clean);
        QTRY_COMPARE_WITH_TIMEOUT(clean->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        // A full load of the same product, kept as the measure for what the second editor shows
        // and for what it has after reading again.
        const EditorLists read = listsOf(*clean);
        QVERIFY(!read.types.isEmpty() && !read.options.isEmpty());
        QCOMPARE(read.optionItems.size(), 3);
        QCOMPARE(read.choices.size(), 4);

        // Set after the clean editor has loaded, so that the second editor is the one to meet the
        // failure.
        proxy.answer(script, status);
        auto s = openEdit(QStringLiteral("2"), args);
        QVERIFY(s);
        QSignalSpy told(s->reads(), &ReadState::changed);
        QTRY_VERIFY_WITH_TIMEOUT(s->loadState() != FoodMenuItemDialogState::LoadState::Loading, kWait);
        const QString failure = toldFor(textId.constData(), script, status);
        QCOMPARE(s->reads()->text(), failure);
        QVERIFY(s->readFailed(key));
        QVERIFY(!told.isEmpty());
        const EditorLists shown = listsOf(*s);
        // Turns the comparison round for the list that failed. With the choices refused, 0 rows
        // against 4 passes because they differ, while the types must still equal those of the
        // clean load.
        const auto same = [&](const QString &k, bool equal) { return k == key ? !equal : equal; };
        QVERIFY(same(FoodMenuItemDialogState::kTypes, shown.types == read.types));
        QVERIFY(same(FoodMenuItemDialogState::kOptions, shown.options == read.options));
        QVERIFY(same(FoodMenuItemDialogState::kOptionItems, shown.optionItems.size() == read.optionItems.size()));
        QVERIFY(same(FoodMenuItemDialogState::kChoices, shown.choices.size() == read.choices.size()));

        QCOMPARE(s->canSave(), !saveRefused);
        if (saveRefused) {
            QCOMPARE(s->loadState(), FoodMenuItemDialogState::LoadState::Failed);
            QSignalSpy snack(s.get(), &FoodMenuItemDialogState::snack);
            // Typed before the refused save, so that the check below can show that the form was
            // not reset.
            s->nameController = QStringLiteral("typed, not saved");
            auto outcome = run(s->saveDialog());
            QCOMPARE(*outcome.value, FoodMenuItemDialogState::SaveOutcome::NotAllowed);
            // The refused save gives one message, naming the list that is missing, and stores
            // nothing.
            QCOMPARE(snack.size(), 1);
            QCOMPARE(snack.first().first().toString(),
                     qtTrId("catalogue.NotSavedUnread").arg(qtTrId(textId.constData())));
            QCOMPARE(s->nameController, QStringLiteral("typed, not saved"));
            // Straight from the shop's store: its reads go through the proxy.
            QCOMPARE(service().scalar(QStringLiteral("SELECT count(*) FROM product_choice WHERE ProductID = '2'")),
                     QStringLiteral("4"));
            // Group 1 must still be stored; a save made without the option groups could have
            // changed it.
            QCOMPARE(service().scalar(QStringLiteral("SELECT OptionID FROM product WHERE RecordID = 2")),
                     QStringLiteral("1"));
        }

        // Read again while still refused: told again, nothing in its place.
        QVERIFY(run(s->reads()->readAgain()).done);
        QCOMPARE(s->reads()->text(), failure);

        // Lifted, and a list read before now refused: Read again reads only
        // the one that failed, so nothing new fails.
        proxy.answer(script == QLatin1String("GetProductType") ? QStringLiteral("GetChoice")
                                                               : QStringLiteral("GetProductType"),
                     500);
        // Emptied so that the check below counts the changes of this second attempt alone.
        told.clear();
        QVERIFY(run(s->reads()->readAgain()).done);
        QVERIFY(!told.isEmpty());
        // The list refused just now would be named here if it had been read again.
        QCOMPARE(s->reads()->text(), QString());
        const EditorLists after = listsOf(*s);
        // The list that failed must now be filled like the others, which must be as they were.
        QCOMPARE(after.types, read.types);
        QCOMPARE(after.options, read.options);
        QCOMPARE(after.optionItems.size(), read.optionItems.size());
        QCOMPARE(after.choices.size(), read.choices.size());
        QCOMPARE(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded);
        QVERIFY(s->canSave());
        proxy.disarm();
    }

    // Another option group whose items cannot be read: the items shown
    // stay (not an empty list), the failure says so, and Read again reads
    // the group chosen.
    void optionItemsNotReadKeepTheOnesShown()
    {
        FaultProxy proxy(service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        CallBackArgs args;
        auto s = openEdit(QStringLiteral("2"), args);
        QVERIFY(s);
        QTRY_COMPARE_WITH_TIMEOUT(s->loadState(), FoodMenuItemDialogState::LoadState::Loaded, kWait);
        // The items of group 1, kept to show that a failed read for another group leaves them in
        // place.
        const QList<OptionItemModel> held = s->optionItemList();
        QCOMPARE(held.size(), 3);

        proxy.answer(QStringLiteral("GetOptionItem"), 500);
        QSignalSpy told(s->reads(), &ReadState::changed);
        s->chooseOption(QStringLiteral("2"));
        // Choosing a group starts a read and returns, so the failure has to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!s->reads()->text().isEmpty(), kWait);
        QCOMPARE(s->reads()->text(), toldFor("catalogue.OptionItemsNotRead", QStringLiteral("GetOptionItem"), 500));
        QCOMPARE(s->optionItemList(), held);
        // The choice itself stands although its items are missing: the dropdown shows group 2
        // while the items are still those of group 1.
        QCOMPARE(s->optionDropdownValue(), QStringLiteral("2"));
        QVERIFY(s->canSave());   // the group chosen is known; its items are only shown

        proxy.disarm();
        // Reads for the group chosen now and not for the one whose items are on show, hence two
        // items instead of three.
        QVERIFY(run(s->reads()->readAgain()).done);
        QCOMPARE(s->reads()->text(), QString());
        QCOMPARE(s->optionItemList().size(), 2);   // group 2's items
    }

    // Through the dialog: the bar under the title is found by its name and
    // says what failed; Save says why it does not save and keeps the form;
    // the bar's Read again fills the rows and goes.
    void dialogBarReadsAgain()
    {
        FaultProxy proxy(service());
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        // The record is read before the fault is set, as the dialog needs it to open; the choices
        // are read later by the dialog itself.
        auto records = run(myAPI::getProductWithRecordID(QStringLiteral("2")));
        QVERIFY(records.ok() && !records.value->isEmpty());
        proxy.answer(QStringLiteral("GetChoice"), 500);
        CallBackArgs args;
        FoodMenuItemDialog dlg(0, QStringLiteral("Edit"), *records.value, recordInto(args), QStringLiteral("All"),
                               QString(), QStringLiteral("1"), {});
        dlg.show();
        // Found by its accessible name, so the test does not depend on how many such bars the
        // dialog has or in which order.
        ReadAgainBar *bar = nullptr;
        for (ReadAgainBar *b : dlg.findChildren<ReadAgainBar *>())
            if (b->accessibleName() == qtTrId("shell.ListsNotRead"))
                bar = b;
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWait);
        QCOMPARE(bar->message(), toldFor("catalogue.ChoicesNotRead", QStringLiteral("GetChoice"), 500));
        auto *table = dlg.findChild<QTableView *>();
        QVERIFY(table && table->model());
        // An unread list shows no rows; the message in the bar is what tells this from a product
        // without choices.
        QCOMPARE(table->model()->rowCount(), 0);

        auto *name = dlg.findChild<QLineEdit *>(QStringLiteral("ProductName"));
        QVERIFY(name);
        name->setText(QStringLiteral("typed, kept"));
        QToolButton *save = dlg.titleBar()->button(QStringLiteral("app.Save"));
        QVERIFY(save);
        // Save can be pressed even though nothing can be stored yet, because pressing it is how
        // the user learns the reason.
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), kWait);
        save->click();
        QCOMPARE(m_env->waitForSnack(), qtTrId("catalogue.NotSavedUnread").arg(qtTrId("catalogue.ChoicesNotRead")));
        QVERIFY(dlg.isVisible());
        QCOMPARE(name->text(), QStringLiteral("typed, kept"));
        // The dialog stays open and does not call back, so the list behind it does not take the
        // typed name for a stored one.
        QCOMPARE(args.calls, 0);

        QPushButton *again = brontel::test::readAgainButton(bar);
        QVERIFY(again);
        // Lifted before the click, so that the read started by the button gets through.
        proxy.disarm();
        QTest::mouseClick(again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), kWait);
        // The rows may arrive in the table after the bar has gone, so they are waited for on their
        // own.
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, kWait);
        QVERIFY(dlg.state()->canSave());
    }

    // Without its choice rows the editor must not save: it would rewrite them from nothing.
    void failedLoadBlocksSave()
    {
        // The reads fail here because no shop has this id, so no proxy is needed.
        auto backToTheShop = brontel::test::changedPreference(prefs::CloudID, QStringLiteral("nosuchshop"));
        // Put together by hand, since the record could not be read under the changed shop id. The
        // id and the choice status are set so that it stands for a stored product with choices.
        ProductModel r = FoodMenuState::newProduct();
        r.recordID = QStringLiteral("2");
        r.choiceStatus = QStringLiteral("A");
        CallBackArgs args;
        FoodMenuItemDialogState s(0, QStringLiteral("Edit"), {r}, recordInto(args), QString(), QString(),
                                  QStringLiteral("1"), {});
        s.initState();
        QTRY_VERIFY_WITH_TIMEOUT(s.loadState() != FoodMenuItemDialogState::LoadState::Loading, kWait);
        // The demo shop is put back before the save is tried. If the save were not refused, it
        // would now reach the real rows, and the count below would be read from them.
        backToTheShop.now();
        QCOMPARE(s.loadState(), FoodMenuItemDialogState::LoadState::Failed);
        QVERIFY(!s.canSave());
        auto outcome = run(s.saveDialog());
        QCOMPARE(*outcome.value, FoodMenuItemDialogState::SaveOutcome::NotAllowed);
        QCOMPARE(rowsOnService(QStringLiteral("2")).size(), 4);   // the demo product's rows untouched

        // An editor handed no record says so and cannot save.
        FoodMenuItemDialogState none(0, QStringLiteral("Edit"), {}, recordInto(args), QString(), QString(),
                                     QStringLiteral("1"), {});
        // There is nothing to read without a record, so the state is Failed as soon as initState
        // returns and no waiting is needed.
        none.initState();
        QCOMPARE(none.loadState(), FoodMenuItemDialogState::LoadState::Failed);
        QVERIFY(!none.canSave());
    }

    // The widget: a refused save keeps the dialog open with what was typed;
    // a double tap on Save saves once.
    void dialogKeepsFormAndSavesOnce()
    {
        CallBackArgs args;
        FoodMenuItemDialog dlg(-1, QStringLiteral("Add"), {FoodMenuState::newProduct()}, recordInto(args),
                               QStringLiteral("All"), QString(), QStringLiteral("1"), {});
        dlg.show();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.state()->canSave(), kWait);
        auto *name = dlg.findChild<QLineEdit *>(QStringLiteral("ProductName"));
        auto *price = dlg.findChild<QLineEdit *>(QStringLiteral("RetailPrice"));
        QVERIFY(name && price);
        // A product that is not stored yet cannot be deleted, so the button is missing and not
        // just disabled.
        QVERIFY(dlg.titleBar()->button(QStringLiteral("app.Delete")) == nullptr);
        // A name made of blanks counts as empty, which makes the save below fail while the price
        // field holds something to lose.
        QTest::keyClicks(name, QStringLiteral("   "));
        QTest::keyClicks(price, QStringLiteral("12"));
        // Answers the question that would otherwise wait for a user.
        ConfirmDialog::setNextAnswers({true});
        run(dlg.saveDialog());
        QVERIFY(dlg.isVisible());
        QCOMPARE(price->text(), QStringLiteral("12"));
        QCOMPARE(m_env->waitForSnack(), qtTrId("error.UnableSaveData"));
        QCOMPARE(args.calls, 0);

        name->clear();
        QTest::keyClicks(name, QStringLiteral("Double tap dish"));
        // Two answers are laid ready, so that a second save, if the second click started one,
        // would go through and be caught by the count below.
        ConfirmDialog::setNextAnswers({true, true});
        QToolButton *save = dlg.titleBar()->button(QStringLiteral("app.Save"));
        QVERIFY(save);
        save->click();
        // Comes before the event loop has run again, so the first save cannot have finished by
        // then.
        save->click();
        QTRY_COMPARE_WITH_TIMEOUT(args.calls, 1, kWait);
        QVERIFY(!dlg.isVisible());
        // Removes an answer left unused, which could otherwise reply to a later question.
        ConfirmDialog::setNextAnswers({});
        // The number of calls alone would not show a second product stored without a callback, so
        // the table is counted too.
        QCOMPARE(service().scalar(QStringLiteral("SELECT count(*) FROM product WHERE ProductName = ?"),
                                  {QStringLiteral("Double tap dish")}),
                 QStringLiteral("1"));
        QCOMPARE(args.mode, QStringLiteral("Add"));
        QCOMPARE(args.typeLabel, QStringLiteral("All"));
    }
};

QTEST_MAIN(TestCatalogueEditor)
#include "tst_catalogue_editor.moc"
