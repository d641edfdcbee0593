// The two wait dialogs: content, rounding, and that only the caller closes them.
#include "shell/ProgressDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTranslator>
#include <QWidget>

class TestProgressDialogs : public QObject
{
    Q_OBJECT

    QTranslator m_en;

private slots:
    void initTestCase()
    {
        // The English catalogue, so the text shows words rather than ids.
        QVERIFY(m_en.load(QStringLiteral(":/i18n/client_en.qm")));
        QCoreApplication::installTranslator(&m_en);
    }

    void percent_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("barPerMille");
        QTest::addColumn<QString>("number");
        QTest::newRow("30") << 30.0 << 300 << "30";
        QTest::newRow("12.6 rounds up in text only") << 12.6 << 126 << "13";
        QTest::newRow("12.4 rounds down") << 12.4 << 124 << "12";
        QTest::newRow("0") << 0.0 << 0 << "0";
        QTest::newRow("100") << 100.0 << 1000 << "100";
        QTest::newRow("above 100 is held at 100") << 140.0 << 1000 << "100";
        QTest::newRow("below 0 is held at 0") << -5.0 << 0 << "0";
    }

    void percent()
    {
        QFETCH(double, percent);
        QFETCH(int, barPerMille);
        QFETCH(QString, number);
        QWidget screen;
        screen.show();
        QPointer<QDialog> dlg = myAPI::showProgressDialogPerc(&screen, percent);
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->isModal());
        auto *bar = dlg->findChild<QProgressBar *>(QStringLiteral("progressBar"));
        auto *text = dlg->findChild<QLabel *>(QStringLiteral("progressText"));
        QVERIFY(bar && text);
        QCOMPARE(bar->value() - bar->minimum(), barPerMille);
        QCOMPARE(bar->maximum() - bar->minimum(), 1000);
        QCOMPARE(text->text(), number + QStringLiteral("% ") + qtTrId("app.Complete"));
        QVERIFY(text->text().endsWith(QStringLiteral("% Complete")));
        myAPI::closeProgressDialog(dlg);
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), 10000);
    }

    void messageDialogReturnsAtOnceAndStaysUntilClosed()
    {
        QWidget screen;
        screen.show();
        QPointer<QDialog> dlg = myAPI::showProgressDialog(&screen, QStringLiteral("Saving..."));
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->isModal());
        auto *label = dlg->findChild<QLabel *>(QStringLiteral("progressMessage"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Saving..."));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSize(), 16);
        QVERIFY(dlg->findChild<QWidget *>(QStringLiteral("progressSpinner")));

        // Escape and a click outside leave it open; only the caller closes it.
        QTest::keyClick(dlg, Qt::Key_Escape);
        QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(1, 1));
        QCoreApplication::processEvents();
        QVERIFY(dlg && dlg->isVisible());

        myAPI::closeProgressDialog(dlg);
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), 10000);
        myAPI::closeProgressDialog(nullptr);  // closing twice through a QPointer is harmless
    }

    // A screen that goes away takes its dialog with it; the caller's
    // QPointer then reads null and closing it is a no-op.
    void dialogGoesWithItsScreen()
    {
        auto *screen = new QWidget;
        screen->show();
        QPointer<QDialog> dlg = myAPI::showProgressDialog(screen, QStringLiteral("x"));
        QVERIFY(dlg);
        delete screen;
        QVERIFY(dlg.isNull());
        myAPI::closeProgressDialog(dlg);
    }
};

QTEST_MAIN(TestProgressDialogs)
#include "tst_progressdialogs.moc"
