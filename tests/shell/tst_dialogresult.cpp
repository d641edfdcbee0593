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
