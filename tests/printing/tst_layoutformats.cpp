// The bill and kitchen-ticket layout editors against the demo shop, and what
// the print jobs make of a saved layout on a stand-in printer.
#include "LayoutFormState.h"
#include "ChangedPreference.h"
#include "UndoOnExit.h"
#include "OrderFormat.h"
#include "PrintReceipt.h"
#include "PrintUtils.h"
#include "ReceiptFormat.h"

#include "../sale/FaultProxy.h"
#include "CallRunner.h"
#include "ScreenTest.h"
#include "StandInPrinter.h"

#include "client/PrinterApi.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using brontel::test::run;

namespace {

// Splits at mid grey: 127 counts as ink and 128 as paper, so the soft edges of rendered text fall
// on one side or the other.
bool isInk(QRgb p)
{
    return qGray(p) < 128;
}

// Whether `band` (a line as the renderer draws it) stands somewhere on the
// printed page, allowing a few stray pixels.
bool printedOn(const QImage &page, const QImage &band)
{
    // Both pictures are brought to one format, so that a 1-bit page and a colour band can be
    // compared pixel by pixel.
    const QImage pg = page.convertToFormat(QImage::Format_RGB32);
    const QImage b = band.convertToFormat(QImage::Format_RGB32);
    // The band is only moved up and down, never sideways, so the widths have to be equal.
    if (pg.width() != b.width() || pg.height() < b.height())
        return false;
    int ink = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            ink += isInk(b.pixel(x, y));
    // A blank band would match any blank stretch of the page, so it counts as not printed.
    if (ink == 0)
        return false;
    // Tries each vertical position at which the whole band still fits on the page.
    for (int top = 0; top + b.height() <= pg.height(); ++top) {
        int wrong = 0;
        // The tolerance is one wrong pixel for every 50 of ink. With 1000 ink pixels 20 may
        // differ, since 20 * 50 = 1000, and the 21st rules the position out. A band with fewer
        // than 50 ink pixels has to match exactly. Positions already ruled out are left at the end
        // of the current row, which keeps the search short.
        for (int y = 0; y < b.height() && wrong * 50 <= ink; ++y)
            for (int x = 0; x < b.width(); ++x)
                wrong += isInk(b.pixel(x, y)) != isInk(pg.pixel(x, top + y));
        if (wrong * 50 <= ink)
            return true;
    }
    return false;
}

} // namespace

// One demo shop and one printer serve the whole class, so layouts saved by one test are still
// stored when the next begins. Tests therefore set the rows or fields they depend on, or compare
// with the state they found. Most drive LayoutFormState directly; the dialog itself is opened only
// where closing, messages or check boxes matter. Saved values are then looked for in the database,
// in a newly loaded form or in the printed picture.
class TestLayoutFormats : public QObject
{
    Q_OBJECT
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    std::unique_ptr<StandInPrinter> m_printer;
    // Number of jobs the printer has received, which is also the number of the latest one. It has
    // to advance once per printed job, or printReceipt() would return the picture of another job.
    int m_jobs = 0;

    brontel::test::ScreenTest &env() { return *m_env; }

    // Reprints a demo receipt on 58 mm; the picture of that job.
    QImage printReceipt()
    {
        // Takes the first active receipt by DocNo. receiptFollowsSavedLayout() looks up the
        // cashier with the same conditions and order, so both speak of the same receipt.
        const QString docNo = env().service().scalar(
            "SELECT DocNo FROM bill_header WHERE UpdateType = 'RECEIPT' AND Status = 'A' ORDER BY DocNo LIMIT 1");
        PrintReceipt job(docNo, QStringLiteral("58"), m_printer->address(), QStringLiteral("REPRINT"),
                         QStringLiteral("Ethernet"));
        // A job that fails or reports false yields a null image and leaves m_jobs alone. Callers
        // have to check isNull() before searching the page, because a missing line on a null image
        // would prove nothing.
        const auto printed = run(job.checkPrinterType(nullptr));
        if (!printed.ok() || !*printed.value)
            return QImage();
        // Counted up before use, so the first job is number 1; its log has to be complete before
        // the picture is fetched.
        m_printer->waitForJobLog(++m_jobs);
        return m_printer->jobImage(m_jobs);
    }

    // Returns a form whose first load has run to its end, so a test's edits start from the stored
    // layout. It is handed over by pointer because the form is a QObject and cannot be copied or
    // moved.
    static std::unique_ptr<LayoutFormState> loaded(LayoutFormState::FormDef formDef)
    {
        auto s = std::make_unique<LayoutFormState>(std::move(formDef));
        run(s->doInitial());
        return s;
    }

private slots:
    // The order matters: the service has to run before the owner can sign in, and the tests use
    // both. The printer listens on a loopback address, so the jobs stay on this machine.
    void initTestCase()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        QVERIFY2(env().isRunning(), qPrintable(env().errorText()));
        QVERIFY2(env().signInAs(QStringLiteral("owner")), qPrintable(env().errorText()));
        m_printer = std::make_unique<StandInPrinter>(QStringLiteral("127.0.0.121"));
        QVERIFY2(m_printer->isRunning(), qPrintable(m_printer->errorText()));
    }

    // The cashier line switched off is gone from the next receipt; a new
    // footer text is on it.
    void receiptFollowsSavedLayout()
    {
        auto form = loaded(ReceiptFormat::formDef(QStringLiteral("RECEIPT")));
        // The document type is the kind followed by the paper width, and the form starts out at
        // 58.
        QCOMPARE(form->docType(), QStringLiteral("RECEIPT58"));
        form->setFlag(QStringLiteral("CashierTextPrint"), true);
        form->setText(QStringLiteral("CashierText"), QStringLiteral("Served by: "));
        form->setFlag(QStringLiteral("FooterTextPrint"), true);
        // saveFormat() yields an optional result; value_or(false) makes a call that never
        // delivered one count as not saved.
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        const QString user = env().service().scalar(
            "SELECT UserID FROM bill_header WHERE UpdateType = 'RECEIPT' AND Status = 'A' ORDER BY DocNo LIMIT 1");
        // The expected line is drawn by the renderer in PrintUtils at the size the form holds, so
        // it can be compared with the page almost pixel for pixel.
        const QImage cashierLine = PrintUtils::graphicTextImage(QStringLiteral("58"), "Served by: " + user,
                                                                form->size(QStringLiteral("CashierTextSize")));
        const QString footer = QStringLiteral("Come back soon - เชิญใหม่");
        // Latin and Thai in one line, so the footer also has to come through saving and printing
        // with its non-ASCII text intact.
        const QImage footerLine = PrintUtils::graphicTextImage(QStringLiteral("58"), footer,
                                                               form->size(QStringLiteral("FooterTextSize")), false, true);
        QImage page = printReceipt();
        QVERIFY(!page.isNull());
        // The starting point: cashier line there, footer absent. Without it, the reversed checks
        // at the end could pass for a page that never changed or a band that never matches.
        QVERIFY(printedOn(page, cashierLine));
        QVERIFY(!printedOn(page, footerLine));

        // A new form is loaded, so the caption compared next has come back from the service and
        // not from the memory of the first form.
        form = loaded(ReceiptFormat::formDef(QStringLiteral("RECEIPT")));
        QCOMPARE(form->text(QStringLiteral("CashierText")), QStringLiteral("Served by: "));
        form->setFlag(QStringLiteral("CashierTextPrint"), false);
        form->setText(QStringLiteral("FooterText"), footer);
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        page = printReceipt();
        QVERIFY(!page.isNull());
        QVERIFY(!printedOn(page, cashierLine));
        QVERIFY(printedOn(page, footerLine));
    }

    // Keys without a control go back as they were loaded.
    void untouchedKeysRoundTrip()
    {
        // Gives three such keys values that stand out, so that a default sent in their place would
        // be noticed.
        QVERIFY(env().service().exec(
            "UPDATE bill_formats SET DiscountText = 'Less', OwnerNamePrint = '1', CustomerSize = 'XL' "
            "WHERE DocType = 'CHECK58'"));
        auto form = loaded(ReceiptFormat::formDef(QStringLiteral("CHECK")));
        // The list of names and values for a save, taken before anything is posted and without an
        // edit in between.
        const myAPI::Fields fields = form->saveFields();
        QCOMPARE(fields.size(), 54);  // sDBF is added by the client
        QCOMPARE(fields.first(), (QPair<QString, QString>{"sDocType", "CHECK58"}));
        // Looks a field up by name. The marker "<absent>" keeps a field that was left out apart
        // from one that was sent empty.
        auto value = [&](const char *name) {
            for (const auto &f : fields)
                if (f.first == QLatin1String(name))
                    return f.second;
            return QStringLiteral("<absent>");
        };
        QCOMPARE(value("sDiscountText"), QStringLiteral("Less"));
        QCOMPARE(value("sOwnerNamePrint"), QStringLiteral("1"));
        QCOMPARE(value("sCustomerSize"), QStringLiteral("XL"));
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        // The three columns are joined in one query: 'Less', '1' and 'XL' give "Less1XL".
        QCOMPARE(env().service().scalar("SELECT DiscountText || OwnerNamePrint || CustomerSize FROM bill_formats "
                                        "WHERE DocType = 'CHECK58'"),
                 QStringLiteral("Less1XL"));
    }

    // 58 and 80 mm are separate layouts: a width change loads that width
    // before editing, and saving stores under it.
    void paperWidthsApart_data()
    {
        // The one flag picks the form, its table and the text field to edit, so both editors go
        // through the same steps.
        QTest::addColumn<bool>("kitchen");
        QTest::newRow("receipt") << false;
        QTest::newRow("kitchen ticket") << true;
    }
    void paperWidthsApart()
    {
        QFETCH(bool, kitchen);
        const QString textKey = kitchen ? QStringLiteral("DepartmentText") : QStringLiteral("FooterText2");
        const QString table = kitchen ? QStringLiteral("order_formats") : QStringLiteral("bill_formats");
        const QString kind = kitchen ? QStringLiteral("ORDER") : QStringLiteral("POS");
        auto form = loaded(kitchen ? OrderFormat::formDef() : ReceiptFormat::formDef(kind));
        form->setText(textKey, QStringLiteral("narrow"));
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        // Returns once the 80 mm layout has been loaded, which has to replace the "narrow" still
        // on screen.
        run(form->setPaperSize(QStringLiteral("80")));
        QCOMPARE(form->docType(), kind + "80");
        QVERIFY(form->text(textKey) != QLatin1String("narrow"));
        form->setText(textKey, QStringLiteral("wide"));
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        // The column and the table are pasted in because SQL cannot bind identifiers; the document
        // type is bound as ?1.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE DocType = ?1").arg(textKey, table);
        QCOMPARE(env().service().scalar(sql, {kind + "58"}), QStringLiteral("narrow"));
        QCOMPARE(env().service().scalar(sql, {kind + "80"}), QStringLiteral("wide"));
        // Going back to 58 has to show the text saved there first, untouched by the save under 80.
        run(form->setPaperSize(QStringLiteral("58")));
        QCOMPARE(form->text(textKey), QStringLiteral("narrow"));
    }

    // A load still on its way when the user edits, or one for a width left
    // meanwhile, does not overwrite what is on screen.
    void lateLoadKeepsEdits()
    {
        // Built directly instead of through loaded(), which would wait for the load that has to be
        // still running when the text is typed.
        LayoutFormState form(ReceiptFormat::formDef(QStringLiteral("RECEIPT")));
        // start() returns while the load is under way; its done flag is awaited further down.
        auto first = brontel::test::start(form.doInitial());
        form.setText(QStringLiteral("FooterText3"), QStringLiteral("typed early"));
        QVERIFY(brontel::test::spinUntil([&] { return first->done; }));
        QCOMPARE(form.text(QStringLiteral("FooterText3")), QStringLiteral("typed early"));

        // The two widths get different texts, so the text on screen tells which of the loads was
        // kept.
        QVERIFY(env().service().exec("UPDATE bill_formats SET FooterText3 = 'eighty' WHERE DocType = 'RECEIPT80'"));
        QVERIFY(env().service().exec("UPDATE bill_formats SET FooterText3 = 'fifty-eight' WHERE DocType = 'RECEIPT58'"));
        // Both loads are started before either can finish. Whichever answers last, the form has to
        // end on 58, the width asked for last, and no longer be loading.
        auto toWide = brontel::test::start(form.setPaperSize(QStringLiteral("80")));
        auto back = brontel::test::start(form.setPaperSize(QStringLiteral("58")));
        QVERIFY(brontel::test::spinUntil([&] { return toWide->done && back->done; }));
        QCOMPARE(form.docType(), QStringLiteral("RECEIPT58"));
        QCOMPARE(form.text(QStringLiteral("FooterText3")), QStringLiteral("fifty-eight"));
        QVERIFY(!form.isLoading());
    }

    // The kitchen total caption and the device line are stored; the ticket reads them back.
    void kitchenCaptionsStored()
    {
        auto form = loaded(OrderFormat::formDef());
        form->setText(QStringLiteral("TotalText"), QStringLiteral("Items:"));
        form->setFlag(QStringLiteral("DeviceIDPrint"), true);
        form->setFlag(QStringLiteral("CustomerTextPrint"), true);
        QVERIFY(run(form->saveFormat()).value.value_or(false));
        // The caption and the two switches joined: "Items:", '1' and '1' give "Items:11".
        QCOMPARE(env().service().scalar("SELECT TotalText || DeviceIDPrint || CustomerTextPrint FROM order_formats "
                                        "WHERE DocType = 'ORDER58'"),
                 QStringLiteral("Items:11"));
        const auto back = run(myAPI::getOrderFormat(QStringLiteral("ORDER58")));
        QVERIFY(back.ok() && !back.value->isEmpty());
        auto again = loaded(OrderFormat::formDef());
        QCOMPARE(again->text(QStringLiteral("TotalText")), QStringLiteral("Items:"));
        QVERIFY(again->flag(QStringLiteral("DeviceIDPrint")));
    }

    // A width whose layout could not be read (500, broken JSON) is told
    // naming the read; the form keeps what it showed and Save is refused,
    // posting nothing, until Read again brings that width's layout.
    void layoutNotReadIsTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray();
        // A success status with a body that is not JSON, so judging by the status alone would take
        // it for a layout.
        QTest::newRow("broken JSON") << 200 << QByteArray("<html>Internal error</html>");
    }

    void layoutNotReadIsTold()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QVERIFY(env().service().exec("UPDATE bill_formats SET FooterText3 = 'eighty' WHERE DocType = 'RECEIPT80'"));
        QVERIFY(env().service().exec("UPDATE bill_formats SET FooterText3 = 'fifty-eight' WHERE DocType = 'RECEIPT58'"));
        brontel::test::FaultProxy proxy(env().service());
        // From here on the client reaches the service through the proxy, which passes requests on
        // until it is told to answer one itself.
        auto viaProxy = brontel::test::changedPreference(prefs::ServerName, proxy.base());
        LayoutFormState form(ReceiptFormat::formDef(QStringLiteral("RECEIPT")));
        // The first read goes through undisturbed, so the form holds a real 58 mm layout that the
        // failed read must leave in place.
        QVERIFY(run(form.doInitial()).done);
        QCOMPARE(form.text(QStringLiteral("FooterText3")), QStringLiteral("fifty-eight"));
        QVERIFY(form.reads()->text().isEmpty());

        // Only GetBillFormat is answered with the fault.
        proxy.answer(QStringLiteral("GetBillFormat"), status, body);
        QSignalSpy told(form.reads(), &ReadState::changed);
        // A failed read still has to finish the call; done says that it ended, not that it brought
        // a layout.
        QVERIFY(run(form.setPaperSize(QStringLiteral("80"))).done);
        QVERIFY(!told.isEmpty());
        QVERIFY2(form.reads()->text().contains(QStringLiteral("GetBillFormat")), qPrintable(form.reads()->text()));
        QCOMPARE(form.text(QStringLiteral("FooterText3")), QStringLiteral("fifty-eight"));
        QVERIFY(!form.isLoading());

        // The 58 mm values would be stored as the 80 mm layout: refused, unsent.
        QSignalSpy said(&form, &LayoutFormState::message);
        // The fallback is true here, so the check passes only if the save answered with an
        // explicit false; a call without a result fails it.
        QVERIFY(!run(form.saveFormat()).value.value_or(true));
        QVERIFY(proxy.bodiesOf(QStringLiteral("SaveBillFormat")).isEmpty());
        // value(0) gives an empty entry when no message was emitted, so the check then fails
        // instead of reading past the end of the list.
        QVERIFY(said.value(0).value(0).toString().contains(QStringLiteral("GetBillFormat")));

        proxy.disarm();
        // Reads the width the form was switched to, so the text becomes "eighty" and the report of
        // the failed read is cleared.
        QVERIFY(run(form.reads()->readAgain()).done);
        QVERIFY2(form.reads()->text().isEmpty(), qPrintable(form.reads()->text()));
        QCOMPARE(form.text(QStringLiteral("FooterText3")), QStringLiteral("eighty"));
    }

    // Refusals and an unreachable service are said, never reported as saved.
    void saveFailuresAreShown()
    {
        ReceiptFormat dialog(QStringLiteral("58"), QStringLiteral("RECEIPT"));
        // The dialog starts its own load when built; saving has to wait until that is over.
        QTRY_VERIFY(!dialog.state()->isLoading());
        QSignalSpy messages(dialog.state(), &LayoutFormState::message);
        // Set up before the trigger exists, so that a check failing later and returning early
        // still has it dropped. Left in place, it would break each later test that saves a bill
        // layout.
        brontel::test::UndoOnExit dropTrigger(env().service(), "DROP TRIGGER refuse_layout");
        // SQLite aborts each UPDATE on bill_formats while the trigger stands, so the service is
        // reachable but cannot store the layout.
        QVERIFY(env().service().exec(
            "CREATE TRIGGER refuse_layout BEFORE UPDATE ON bill_formats BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QVERIFY(!run(dialog.state()->saveFormat()).value.value_or(true));
        QCOMPARE(messages.size(), 1);
        // The second argument of message() tells success from failure, the first is the text
        // shown.
        QVERIFY(!messages.first().at(1).toBool());
        QVERIFY(messages.first().at(0).toString() != qtTrId("printsetup.Saved"));
        // Dropped now rather than at the end, because the next part needs a save that succeeds.
        QVERIFY(dropTrigger.now());

        // A double tap saves once and the dialog closes after its message.
        dialog.show();
        // The first save is only started, so the second call meets it under way and has to answer
        // false without disturbing it.
        auto firstTap = brontel::test::start(dialog.state()->saveFormat());
        QVERIFY(!run(dialog.state()->saveFormat()).value.value_or(true));
        QVERIFY(brontel::test::spinUntil([&] { return firstTap->done; }));
        QTRY_COMPARE(brontel::test::ScreenTest::snackText(), qtTrId("printsetup.Saved"));
        QTRY_VERIFY(!dialog.isVisible());

        // The kitchen editor refuses without a cloud identifier and sends nothing.
        auto backToTheShop = brontel::test::changedPreference(prefs::CloudID, QString());
        auto kitchen = std::make_unique<LayoutFormState>(OrderFormat::formDef());
        QSignalSpy said(kitchen.get(), &LayoutFormState::message);
        QVERIFY(!run(kitchen->saveFormat()).value.value_or(true));
        QCOMPARE(said.value(0).value(0).toString(), qtTrId("printsetup.ServerIncomplete"));
        // Puts the cloud identifier back.
        backToTheShop.now();
    }

    // The logo: up to 1,024,000 bytes stored under the one name the print
    // jobs fetch, whatever the picked file is called; larger is refused.
    void logoUpload()
    {
        QTemporaryDir dir;
        // Writes a file of exactly the given size and returns its path. It begins with "BM", the
        // signature of a BMP picture, whatever extension the name has.
        auto make = [&](const QString &name, qint64 size) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            QByteArray bytes(size, 'x');
            bytes[0] = 'B';
            bytes[1] = 'M';
            bytes[size - 1] = 'z';
            f.write(bytes);
            return f.fileName();
        };
        LayoutFormState form(OrderFormat::formDef());
        QSignalSpy said(&form, &LayoutFormState::message);
        // One byte above the limit; the next upload is exactly at it, so both sides of the
        // boundary are covered.
        QVERIFY(!run(form.uploadImage(make("big.png", 1024001))).value.value_or(true));
        // takeFirst() also removes the message, so each later check reads the one from its own
        // upload.
        QCOMPARE(said.takeFirst().at(0).toString(), qtTrId("printsetup.LogoTooLarge"));
        // A name with a folder part and a space, neither of which may show up in the stored name.
        QVERIFY(run(form.uploadImage(make("../shop logo.png", 1024000))).value.value_or(false));
        QCOMPARE(said.takeFirst().at(0).toString(), qtTrId("printsetup.UploadDone"));
        QFile stored(env().service().dataDir() + "/" + env().service().cloudId() + "/Images/Logo/logo_header.bmp");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The full length proves that the file was not cut short on its way.
        QCOMPARE(stored.size(), 1024000);
        QCOMPARE(LayoutFormState::logoUrl(),
                 env().service().baseUrl() + "/Restaurant/Data/" + env().service().cloudId() + "/Images/Logo/logo_header.bmp");
        // A missing file is said, not sent.
        QVERIFY(!run(form.uploadImage(dir.filePath("none.png"))).value.value_or(true));
        QCOMPARE(said.takeFirst().at(0).toString(), qtTrId("printsetup.UploadError"));
    }

    // The widget: a heading and its row show one switch.
    void headingPairsShareOneSwitch()
    {
        ReceiptFormat dialog(QStringLiteral("58"), QStringLiteral("RECEIPT"));
        QTRY_VERIFY(!dialog.state()->isLoading());
        const auto boxes = dialog.checkBoxes(QStringLiteral("CashierTextPrint"));
        // The key has two boxes, one at the heading and one in its row.
        QCOMPARE(boxes.size(), 2);
        // Earlier tests may have saved this switch either way, so the checks compare with the
        // state found rather than with a fixed one.
        const bool was = boxes[0]->isChecked();
        boxes[0]->click();
        // Clicking one box has to turn the other and the flag in the form's state along with it.
        QCOMPARE(boxes[1]->isChecked(), !was);
        QCOMPARE(dialog.state()->flag(QStringLiteral("CashierTextPrint")), !was);
        for (QCheckBox *b : dialog.findChildren<QCheckBox *>())
            QVERIFY(!b->accessibleName().isEmpty());
        // The width given to the constructor has to be the selected entry, compared by its data
        // and not by its visible text.
        QCOMPARE(dialog.paperBox()->currentData().toString(), QStringLiteral("58"));
    }
};

QTEST_MAIN(TestLayoutFormats)
#include "tst_layoutformats.moc"
