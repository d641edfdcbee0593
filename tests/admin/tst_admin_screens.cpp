// The administration screens under the offscreen platform: what the owner
// taps, what the page shows, and that a double tap saves once.
#include "ScreenTest.h"
#include "UndoOnExit.h"

#include "CallRunner.h"

#include "admin/AdminScreens.h"
#include "admin/OwnerInfo.h"
#include "admin/OwnerInfoState.h"
#include "admin/PaymentType.h"
#include "admin/PaymentTypeItemEditDialog.h"
#include "admin/PaymentTypeState.h"
#include "admin/PictureCardView.h"
#include "admin/UserAccount.h"
#include "admin/UserAccountEditDialog.h"
#include "admin/UserAccountState.h"
#include "admin/UserGroup.h"
#include "admin/UserGroupItemDialog.h"
#include "admin/UserGroupState.h"
#include "admin/Customer.h"
#include "admin/CustomerState.h"
#include "shell/ScreenRegistry.h"
#include "shell/Translation.h"
#include "shell/DialogTitleBar.h"
#include "shell/SaveDeleteDialogTitle.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

using namespace brontel::test;

// Drives real pages and dialogs as widgets while one service fixture, started and signed in once
// as the owner, answers them. Pages load asynchronously, so a test shows a page, waits on its
// state, acts on the widgets and then compares what it shows with what svc() reads straight from
// the database. That database is shared by the whole class and saved rows stay in it, so a new
// test should use names of its own and not expect untouched demo values.
class TestAdminScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenTest> m_env;
    // Dereferences m_env, so it may be called only once initTestCase has built it.
    ServiceFixture &svc() { return m_env->service(); }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<ScreenTest>();
        // Checked before the sign-in, so a service that did not start is told with its own text
        // and not as a failed sign-in.
        QVERIFY2(m_env->isRunning(), qPrintable(m_env->errorText()));
        QVERIFY2(m_env->signInAs(QStringLiteral("owner")), qPrintable(m_env->errorText()));
        // everyMenuCodeOpensItsScreen opens screens by their code alone, so the codes are
        // registered before the first test runs.
        admin::registerScreens();
    }

    void everyMenuCodeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("screen");
        // For these codes the screen's object name equals the code, so one string serves as row
        // name, input and expected result.
        for (const char *c : {"OwnerInfo", "PaymentType", "UserGroup", "UserAccount", "Customer", "Zone", "OrderType"})
            QTest::newRow(c) << c << c;
        // Here code and screen differ: the menu says Table while the page that opens is named
        // Seat.
        QTest::newRow("Table") << "Table" << "Seat";
    }
    void everyMenuCodeOpensItsScreen()
    {
        QFETCH(QString, code);
        QFETCH(QString, screen);
        // The page has no parent, so the unique_ptr owns it and deletes it even when a check below
        // returns early.
        std::unique_ptr<QWidget> w(screens::open(code));
        QVERIFY(w);
        QCOMPARE(w->objectName(), screen);
    }

    // One page object goes from landscape (1200 by 800) to portrait (600 by 900), and the name is
    // compared in both, so a change of layout that lost the loaded values would show. The refusal
    // of a blank field is then tried in the portrait layout.
    void ownerPageShowsTheRecordAndRefusesABlank()
    {
        OwnerInfo page;
        page.resize(1200, 800);
        page.show();
        // The fields are filled only when the read has ended; comparing earlier would compare with
        // an empty page.
        QTRY_VERIFY(!page.state()->loading());
        QVERIFY(page.isLandscape());
        QCOMPARE(page.field("app.OwnerName")->text(), svc().scalar("SELECT Name FROM owner"));
        // The item's data is the stored code, while its text is translated, so the comparison
        // holds in any language.
        QCOMPARE(page.taxTypeBox()->currentData().toString(), svc().scalar("SELECT TaxType FROM owner"));
        page.resize(600, 900);
        QTRY_VERIFY(!page.isLandscape());
        QCOMPARE(page.field("app.OwnerName")->text(), svc().scalar("SELECT Name FROM owner"));

        QLineEdit *zip = page.field("app.ZipCode");
        zip->selectAll();
        // The old text is selected first, so the blanks replace it. Three blanks are not an empty
        // string: a plain check for emptiness would let them through.
        QTest::keyClicks(zip, "   ");
        QTest::mouseClick(page.saveButton(), Qt::LeftButton);
        QTRY_COMPARE(ScreenTest::snackText(), qtTrId("app.ZipCode") + " " + qtTrId("app.MustBeEnter"));
        // A refused save leaves the input as typed, blanks included.
        QCOMPARE(zip->text(), QStringLiteral("   "));
    }

    // The shop's tax types, which the service names in Thai, read in the
    // screen's language.
    void taxTypesReadInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("en") << "en" << QStringList{"No tax", "Tax included", "Tax excluded"};
        QTest::newRow("th") << "th" << QStringList{"ไม่มีภาษี", "รวมภาษี", "แยกภาษี"};
    }
    void taxTypesReadInTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        const QString was = Translation::instance().language();
        // Set up before the switch, so the old language returns even when a check leaves the test
        // early. The page is declared later and is therefore destroyed before the language goes
        // back.
        UndoOnExit back([was] { Translation::instance().switchLanguage(was); });
        QVERIFY(Translation::instance().switchLanguage(language));
        OwnerInfo page;
        page.show();
        QTRY_VERIFY(!page.state()->loading());
        // Waits for the number of entries first; the loop below then reads a filled box, and its
        // order counts in the comparison.
        QTRY_COMPARE(page.taxTypeBox()->count(), int(labels.size()));
        QStringList shown;
        for (int i = 0; i < page.taxTypeBox()->count(); ++i)
            shown << page.taxTypeBox()->itemText(i);
        QCOMPARE(shown, labels);
    }

    // Counts saves in the database and not in the page: a trigger adds a row to owner_saves for
    // each update of the owner's name, so two taps that both got through would leave two rows.
    void ownerDoubleTapSavesOnce()
    {
        OwnerInfo page;
        page.show();
        QTRY_VERIFY(!page.state()->loading());
        // A blank in either field would stop the save before anything is sent.
        for (const char *key : {"app.Fax", "app.ZipCode"}) {
            page.field(key)->selectAll();
            QTest::keyClicks(page.field(key), "50200");
        }
        page.taxTypeBox()->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit page.taxTypeBox()->activated(0);
        page.dateFormatBox()->setCurrentIndex(0);
        emit page.dateFormatBox()->activated(0);
        QVERIFY(svc().exec("CREATE TEMP TABLE IF NOT EXISTS t(x)"));  // keeps the connection warm
        QVERIFY(svc().exec("CREATE TABLE IF NOT EXISTS owner_saves (n INTEGER)"));
        brontel::test::UndoOnExit dropTrigger(svc(), "DROP TRIGGER count_owner_saves");
        // UPDATE OF fires when the column is named in the statement's SET list, even if its value
        // stays the same, so the untouched name still counts. An update that sets only the fax is
        // not counted.
        QVERIFY(svc().exec("CREATE TRIGGER IF NOT EXISTS count_owner_saves AFTER UPDATE OF Name ON owner "
                           "BEGIN INSERT INTO owner_saves VALUES (1); END"));
        QTest::mouseClick(page.saveButton(), Qt::LeftButton);
        // Nothing runs the event loop between the clicks, so the second lands before any reply to
        // the first has been handled.
        QTest::mouseClick(page.saveButton(), Qt::LeftButton);
        QTRY_COMPARE(ScreenTest::snackText(), qtTrId("app.Save"));
        QCOMPARE(svc().scalar("SELECT count(*) FROM owner_saves"), QStringLiteral("1"));
        QCOMPARE(svc().scalar("SELECT Fax FROM owner"), QStringLiteral("50200"));
        // Drops the trigger now and not at scope end, so that a failure to drop it fails the test.
        QVERIFY(dropTrigger.now());
    }

    void paymentEditorFollowsTheKindAndClosesWithoutChange()
    {
        PaymentType page;
        page.resize(700, 600);
        page.show();
        QTRY_VERIFY(!page.state()->paymentTypes.isEmpty());
        // Two cards of 320 need 640 of the 700; a width of 300 is less than one card and still
        // gives one column, never zero.
        QCOMPARE(PictureCardView::columnsFor(700, 320), 2);
        QCOMPARE(PictureCardView::columnsFor(300, 320), 1);
        QCOMPARE(PaymentTypeState::iconFor("QM"), QStringLiteral("services"));
        QCOMPARE(PaymentTypeState::iconFor("QR"), QStringLiteral("qr_code"));

        // A copy, taken before the editor opens, to compare with the list afterwards.
        const PaymentTypeModel before = page.state()->paymentTypes.first();
        // QPointer turns null when the dialog is deleted, which is what the wait after Close looks
        // for.
        QPointer<PaymentTypeItemEditDialog> dialog = page.doEditProcess(0);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // Looked up by code because the texts depend on the language; findData gives -1 when the
        // code is missing.
        const int qr = dialog->kindBox()->findData("QR");
        QVERIFY(qr >= 0);
        dialog->field("app.Description")->selectAll();
        QTest::keyClicks(dialog->field("app.Description"), "typed");
        dialog->kindBox()->setCurrentIndex(qr);
        emit dialog->kindBox()->activated(qr);
        QVERIFY(dialog->bankPart()->isVisible());
        QVERIFY(!dialog->cashNote()->isVisible());
        // Changing the kind swaps the visible parts but must not reset what was already typed.
        QCOMPARE(dialog->field("app.Description")->text(), QStringLiteral("typed"));
        dialog->titleBar()->button(QStringLiteral("app.Close"))->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(page.state()->paymentTypes.first(), before);
        QCOMPARE(svc().scalar("SELECT Description FROM payment_type WHERE RecordID = ?1", {before.recordID}),
                 before.description);
    }

    void paymentEditorDoubleTapAddsOnce()
    {
        PaymentType page;
        page.show();
        QTRY_VERIFY(!page.state()->paymentTypes.isEmpty());
        QPointer<PaymentTypeItemEditDialog> dialog = page.doEditProcess(-1);
        QTest::keyClicks(dialog->field("app.Description"), "Gift voucher");
        // Called directly and not through the button, so the protection against a double save has
        // to be in doSave itself; a disabled button would not be enough.
        dialog->doSave();
        dialog->doSave();
        QTRY_VERIFY(!dialog);
        QCOMPARE(svc().scalar("SELECT count(*) FROM payment_type WHERE Description = 'Gift voucher'"),
                 QStringLiteral("1"));
    }

    void groupRightsOpenAsTicks()
    {
        UserGroup page;
        page.show();
        QTRY_VERIFY(!page.state()->groups.isEmpty());
        // The row is searched by record ID, as its place in the list is not fixed; -1 means the
        // group is missing.
        int waiter = -1;
        for (int i = 0; i < page.state()->groups.size(); ++i)
            if (page.state()->groups[i].recordID == "WAITER")
                waiter = i;
        QVERIFY(waiter >= 0);
        const auto opened = run(page.doEditProcess(waiter));
        // ok() tells that the call completed, the second part that it really gave a dialog.
        QVERIFY(opened.ok() && *opened.value);
        UserGroupItemDialog *dialog = *opened.value;
        QListWidget *list = dialog->list();
        // The list has a line for each menu entry, not only for those the group may use.
        QCOMPARE(list->count(), svc().scalar("SELECT count(*) FROM app_menu").toInt());
        for (int i = 0; i < list->count(); ++i) {
            const QString code = list->item(i)->data(Qt::UserRole).toString();
            const bool allowed = svc().scalar("SELECT Allowed FROM user_group_right WHERE GroupCode = 'WAITER' AND AppCode = ?1",
                                              {code}) == "1";
            QCOMPARE(list->item(i)->checkState() == Qt::Checked, allowed);
        }
        dialog->reject();
    }

    void accountEditorHidesThePassword()
    {
        UserAccount page;
        page.resize(292, 600);
        page.show();
        QTRY_VERIFY(!page.state()->accounts.isEmpty());
        // 292 is the width given to the page above; 100 shows that a narrow page keeps one column.
        QCOMPARE(UserAccountState::columnsFor(292), 2);
        QCOMPARE(UserAccountState::columnsFor(100), 1);
        const auto opened = run(page.doEditItem(-1));
        QVERIFY(opened.ok() && *opened.value);
        UserAccountEditDialog *dialog = *opened.value;
        QCOMPARE(dialog->passwordField()->echoMode(), QLineEdit::Password);
        // A new account starts active and without the right to orders.
        QVERIFY(dialog->flag("app.Status")->isChecked());
        QVERIFY(!dialog->flag("app.AccessOrder")->isChecked());
        QTest::keyClicks(dialog->userNameField(), "kanya");
        dialog->saveDialog();
        QTRY_COMPARE(ScreenTest::snackText(), qtTrId("admin.PasswordRequired"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->userNameField()->text(), QStringLiteral("kanya"));
        QTest::keyClicks(dialog->passwordField(), "kanya-Pass-5");
        // After a successful save the plain pointer may dangle, so only the guard is read from
        // here on.
        QPointer<UserAccountEditDialog> guard(dialog);
        dialog->saveDialog();
        QTRY_VERIFY(!guard);
        // No group was chosen in the editor: A800 is the default a new account starts with.
        QCOMPARE(svc().scalar("SELECT GroupCode FROM app_user WHERE UserID = 'kanya'"), QStringLiteral("A800"));
    }

    // A tap on the picture shows it with Close and Change; Change opens the
    // file picker. A camera-sized photo is scaled before the 1,024,000-byte
    // limit applies, so it is taken; what cannot get below it is refused.
    void pictureIsPreviewedAndScaledBeforeTheLimit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("noise");
        QTest::addColumn<bool>("taken");
        // Noise hardly compresses, so 12 million pixels at three bytes each stay far above the
        // limit as a PNG.
        QTest::newRow("camera photo") << QSize(4000, 3000) << true << true;
        QTest::newRow("small picture") << QSize(300, 200) << false << true;
    }
    void pictureIsPreviewedAndScaledBeforeTheLimit()
    {
        QFETCH(QSize, size);
        QFETCH(bool, noise);
        QFETCH(bool, taken);
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(QColor(0x3366AA));
        if (noise) {
            // A fixed seed gives the same picture on each run.
            quint32 seed = 7;
            for (int y = 0; y < photo.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
                for (int x = 0; x < photo.width(); ++x) {
                    // The unsigned arithmetic wraps at 32 bits, which is well defined. The first
                    // step gives 7 * 1664525 + 1013904223 = 1025555898, whose upper three bytes
                    // make the first pixel (61, 32, 189).
                    seed = seed * 1664525u + 1013904223u;
                    line[x] = qRgb(seed >> 24, seed >> 16, seed >> 8);
                }
            }
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(path));
        // Makes sure the large row really starts above the limit; otherwise it would pass without
        // any scaling.
        if (noise)
            QVERIFY(QFileInfo(path).size() > UserAccountState::kMaxPictureBytes);

        UserAccount page;
        page.resize(600, 600);
        page.show();
        QTRY_VERIFY(!page.state()->accounts.isEmpty());
        const auto opened = run(page.doEditItem(0));
        QVERIFY(opened.ok() && *opened.value);
        UserAccountEditDialog *editor = *opened.value;

        QTest::mouseClick(editor->pictureButton(), Qt::LeftButton);
        // Looked up without waiting, so the preview has to be created while the click is handled.
        auto *preview = editor->findChild<QDialog *>(QStringLiteral("ImagePreviewDialog"));
        QVERIFY(preview);
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(!editor->findChild<QFileDialog *>());
        QPushButton *change = nullptr;
        for (QPushButton *b : preview->findChildren<QPushButton *>())
            if (b->accessibleName() == qtTrId("app.Change"))
                change = b;
        QVERIFY(change);
        QTest::mouseClick(change, Qt::LeftButton);
        QTRY_VERIFY(!preview->isVisible());
        auto *picker = editor->findChild<QFileDialog *>();
        QVERIFY(picker);
        // Only the opening of the picker is of interest; the file is handed to takePicture
        // directly.
        picker->reject();

        QCOMPARE(editor->takePicture(path), taken);
        const QByteArray stored = editor->account().chosenPicture;
        QVERIFY(stored.size() <= UserAccountState::kMaxPictureBytes);
        QImage kept;
        QVERIFY(kept.loadFromData(stored));
        QVERIFY(kept.width() <= 1024 && kept.height() <= 1024);
        // The proportions stay: a kept width of 1024 from 4000 by 3000 needs a height of 1024 *
        // 3000 / 4000 = 768.
        QCOMPARE(kept.width() * size.height() / size.width(), kept.height());
        // Both files were PNG. The extension follows the bytes kept, so the photo becomes .jpg and
        // the small picture stays .png.
        QCOMPARE(editor->account().chosenExtension, noise ? QStringLiteral(".jpg") : QStringLiteral(".png"));
        editor->reject();
    }

    void customerDetailsAreReadOnly()
    {
        Customer page;
        page.resize(600, 500);
        page.show();
        QTRY_VERIFY(!page.state()->customers().isEmpty());
        // Counted from the viewport, not the page, because only that width is left for the cards.
        QCOMPARE(page.view()->columns(), PictureCardView::columnsFor(page.view()->viewport()->width(), 280));
        QWidget *dialog = page.openCustomer(0);
        QVERIFY(dialog);
        const auto fields = dialog->findChildren<QLineEdit *>();
        // Without this the loop below would pass on a dialog that has no fields at all.
        QVERIFY(!fields.isEmpty());
        for (QLineEdit *f : fields)
            QVERIFY(f->isReadOnly());
        dialog->close();
    }
};

QTEST_MAIN(TestAdminScreens)
#include "tst_admin_screens.moc"
