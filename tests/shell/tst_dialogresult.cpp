// Awaiting a dialog must end however the dialog goes: accepted, rejected,
// deleting itself on close, or destroyed with its parent.
#include "shell/DialogResult.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <optional>

namespace {

struct Outcome {
    std::optional<int> code;
};

QCoro::Task<> await(QDialog *dialog, Outcome *out)
{
    out->code = co_await dialogs::result(dialog);
}

struct Taken {
    bool done = false;
    std::optional<QString> value;
};

QCoro::Task<> take(QDialog *dialog, Taken *out)
{
    const auto read = [](QDialog &d) { return d.windowTitle(); };
    out->value = co_await dialogs::take(dialog, read);
    out->done = true;
}

} // namespace

class TestDialogResult : public QObject
{
    Q_OBJECT
private slots:
    void endsHoweverTheDialogGoes_data()
    {
        QTest::addColumn<bool>("deleteOnClose");
        QTest::addColumn<bool>("accept");
        QTest::newRow("kept, accepted") << false << true;
        QTest::newRow("kept, rejected") << false << false;
        QTest::newRow("deleted on close, accepted") << true << true;
        QTest::newRow("deleted on close, rejected") << true << false;
    }
    void endsHoweverTheDialogGoes()
    {
        QFETCH(bool, deleteOnClose);
        QFETCH(bool, accept);
        QWidget parent;
        auto *dialog = new QDialog(&parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        dialog->open();
        Outcome out;
        await(dialog, &out);
        QPointer<QDialog> watch(dialog);
        accept ? dialog->accept() : dialog->reject();
        QTRY_VERIFY(out.code.has_value());
        QCOMPARE(*out.code, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (deleteOnClose)
            QTRY_VERIFY(watch.isNull());
    }

    void aDialogDestroyedWithItsParentCountsAsRejected()
    {
        auto *parent = new QWidget;
        auto *dialog = new QDialog(parent);
        dialog->open();
        Outcome out;
        await(dialog, &out);
        delete parent;
        QTRY_VERIFY(out.code.has_value());
        QCOMPARE(*out.code, int(QDialog::Rejected));
    }

    // take() opens the dialog, reads it as it is accepted (it deletes itself
    // on close, so nothing could read it after), and hands the value over.
    void takeReadsWhileTheDialogLives_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<std::optional<QString>>("value");
        QTest::newRow("accepted") << "accept" << std::optional<QString>(QStringLiteral("chosen"));
        QTest::newRow("rejected") << "reject" << std::optional<QString>();
        QTest::newRow("closed") << "close" << std::optional<QString>();
        QTest::newRow("its parent deleted") << "parent" << std::optional<QString>();
    }
    void takeReadsWhileTheDialogLives()
    {
        QFETCH(QString, end);
        QFETCH(std::optional<QString>, value);
        auto *parent = new QWidget;
        auto *dialog = new QDialog(parent);
        QPointer<QDialog> watch(dialog);
        Taken out;
        take(dialog, &out);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        dialog->setWindowTitle(QStringLiteral("chosen"));
        if (end == u"accept")
            dialog->accept();
        else if (end == u"reject")
            dialog->reject();
        else if (end == u"close")
            dialog->close();
        else
            delete parent;
        QTRY_VERIFY(out.done);
        QCOMPARE(out.value, value);
        QTRY_VERIFY(watch.isNull());
        if (end != u"parent")
            delete parent;
    }

    void noDialogIsRejectedAtOnce()
    {
        Outcome out;
        await(nullptr, &out);
        QVERIFY(out.code.has_value());
        QCOMPARE(*out.code, int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestDialogResult)
#include "tst_dialogresult.moc"
