// Running a dialog (dialogs::run, and ConfirmDialog::ask and the screens'
// dialogs through it) must end however the dialog goes: accepted,
// rejected, closed, or destroyed with its parent; and the dialog is gone
// after.
#include "shell/ConfirmDialog.h"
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

QCoro::Task<> run(QDialog *dialog, Outcome *out)
{
    out->code = co_await dialogs::run(dialog);
}

struct Answer {
    std::optional<bool> yes;
};

QCoro::Task<> ask(QWidget *parent, Answer *out)
{
    out->yes = co_await ConfirmDialog::ask(parent, QStringLiteral("Delete?"), QStringLiteral("The row goes."));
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

// Ends the dialog the way a row of the tables below names.
void end(const QString &how, QDialog *dialog, QWidget *parent)
{
    if (how == u"accept")
        dialog->accept();
    else if (how == u"reject")
        dialog->reject();
    else if (how == u"close")
        dialog->close();
    else
        delete parent;
}

void endings()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << "accept" << true;
    QTest::newRow("rejected") << "reject" << false;
    QTest::newRow("closed") << "close" << false;
    QTest::newRow("its parent deleted") << "parent" << false;
}

} // namespace

class TestDialogResult : public QObject
{
    Q_OBJECT
private slots:
    void runEndsHoweverTheDialogGoes_data() { endings(); }
    void runEndsHoweverTheDialogGoes()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        auto *parent = new QWidget;
        auto *dialog = new QDialog(parent);
        QPointer<QDialog> watch(dialog);
        Outcome out;
        run(dialog, &out);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        end(how, dialog, parent);
        QTRY_VERIFY(out.code.has_value());
        QCOMPARE(*out.code, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QTRY_VERIFY(watch.isNull());
        if (how != u"parent")
            delete parent;
    }

    // The yes/no question runs its dialog the same way: the answer arrives
    // and the dialog is gone after.
    void askAnswersHoweverTheQuestionEnds_data() { endings(); }
    void askAnswersHoweverTheQuestionEnds()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        auto *parent = new QWidget;
        Answer out;
        ask(parent, &out);
        QPointer<ConfirmDialog> dialog = parent->findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        end(how, dialog, parent);
        QTRY_VERIFY(out.yes.has_value());
        QCOMPARE(*out.yes, accepted);
        QTRY_VERIFY(dialog.isNull());
        if (how != u"parent")
            delete parent;
    }

    // take() opens the dialog, reads it as it is accepted (it deletes itself
    // on close, so nothing could read it after), and hands the value over.
    void takeReadsWhileTheDialogLives_data() { endings(); }
    void takeReadsWhileTheDialogLives()
    {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        auto *parent = new QWidget;
        auto *dialog = new QDialog(parent);
        QPointer<QDialog> watch(dialog);
        Taken out;
        take(dialog, &out);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        dialog->setWindowTitle(QStringLiteral("chosen"));
        end(how, dialog, parent);
        QTRY_VERIFY(out.done);
        QCOMPARE(out.value, accepted ? std::optional<QString>(QStringLiteral("chosen")) : std::nullopt);
        QTRY_VERIFY(watch.isNull());
        if (how != u"parent")
            delete parent;
    }

    void noDialogIsRejectedAtOnce()
    {
        Outcome out;
        run(nullptr, &out);
        QVERIFY(out.code.has_value());
        QCOMPARE(*out.code, int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestDialogResult)
#include "tst_dialogresult.moc"
