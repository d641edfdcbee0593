// The pieces every master list shares: what a save's result code tells the
// user, and the drag-reorder list with the positions it posts.
#include "shell/MasterSaveResult.h"
#include "shell/ReorderListModel.h"
#include "shell/ReorderListView.h"
#include "shell/Translation.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Row = ReorderListModel::Row;
using Post = ReorderListModel::SortPost;
using Code = MasterSaveResult::Code;

// Lets the enum be a QTest column: addColumn and QFETCH store and fetch it by its meta type. The
// macro has to stand at global scope, ahead of the class that uses it.
Q_DECLARE_METATYPE(MasterSaveResult::Code)

class TestMastersShared : public QObject
{
    Q_OBJECT
    QTemporaryDir m_prefs;

    // The parent given here owns the model. With a null parent the caller has to find it an owner
    // afterwards, as the view test does.
    static ReorderListModel *abc(QObject *parent)
    {
        auto *m = new ReorderListModel(parent);
        m->setRows({{"11", "A"}, {"12", "B"}, {"13", "C"}});
        return m;
    }
    // Reads the order from rows(), so a comparison tests the model's own order and not what a view
    // paints.
    static QStringList texts(const ReorderListModel &m)
    {
        QStringList out;
        for (const Row &r : m.rows())
            out << r.text;
        return out;
    }

private slots:
    // Runs once before the tests; if it fails, QTest runs none of them. The store gets the
    // temporary folder before the language is switched, so a preference the switch may touch is
    // looked for there. The message checks below need the catalogue this loads.
    void initTestCase()
    {
        PreferenceStore::useFolder(m_prefs.path());
        QVERIFY(Translation::instance().switchLanguage(QStringLiteral("en")));
    }

    // Every answer a master save can give, and what the user is told.
    void resultCodes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<Code>("code");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("problemId");  // "" when nothing is wrong

        QTest::newRow("add complete") << "ADD-COMPLETE" << Code::AddComplete << true << "";
        QTest::newRow("add no change") << "ADD-NO-CHANGE" << Code::AddNoChange << true << "";
        QTest::newRow("add duplicate") << "ADD-ERROR-DUPLICATE" << Code::AddErrorDuplicate << false
                                       << "error.FoundDuplicateData";
        QTest::newRow("update complete") << "UPDATE-COMPLETE" << Code::UpdateComplete << true << "";
        QTest::newRow("update no change") << "UPDATE-NO-CHANGE" << Code::UpdateNoChange << true << "";
        QTest::newRow("update duplicate") << "UPDATE-ERROR-DUPLICATE" << Code::UpdateErrorDuplicate << false
                                          << "error.FoundDuplicateData";
        QTest::newRow("empty") << "" << Code::Empty << false << "error.UnableSaveData";
        // Line ends do not count: a reply of nothing but a line end is Empty, not Unknown, and the
        // next row still finds its code before the newline.
        QTest::newRow("blank line") << "\r\n" << Code::Empty << false << "error.UnableSaveData";
        QTest::newRow("code with newline") << "ADD-COMPLETE\n" << Code::AddComplete << true << "";
        QTest::newRow("error page") << "<html>500</html>" << Code::Unknown << false << "error.UnableSaveData";
        QTest::newRow("lower case") << "add-complete" << Code::Unknown << false << "error.UnableSaveData";
        // The start of a known code is not enough: this is UPDATE-ERROR-DUPLICATE cut short, and
        // it must not pass as a duplicate.
        QTest::newRow("UPDATE-ERROR") << "UPDATE-ERROR" << Code::Unknown << false << "error.UnableSaveData";
    }
    void resultCodes()
    {
        QFETCH(QString, reply);
        QFETCH(Code, code);
        QFETCH(bool, done);
        QFETCH(QString, problemId);
        const auto r = MasterSaveResult::fromReply(reply);
        QCOMPARE(r.code(), code);
        QCOMPARE(r.isDone(), done);
        // The reply is kept as it came: "ADD-COMPLETE\n" matches without its newline but is handed
        // back with it.
        QCOMPARE(r.reply(), reply);
        if (problemId.isEmpty()) {
            QCOMPARE(r.problemText(QStringLiteral("Soup")), QString());
        } else {
            // qtTrId returns the id itself when no translation is found. Without the check on the
            // next line, a missing text would compare equal to itself and pass.
            const QString text = qtTrId(problemId.toLatin1().constData());
            QVERIFY2(text != problemId, "the catalogue has the text");
            QCOMPARE(r.problemText(), text);
            // Only a duplicate names the text that was duplicate.
            QCOMPARE(r.problemText(QStringLiteral("Soup")),
                     r.isDuplicate() ? text + QStringLiteral(" : Soup") : text);
        }
        // Goes from code to text and back. UpdateNoChange returns as UpdateNoChange, but Unknown
        // has no reply text of its own, so the error page's code comes back as Empty.
        QCOMPARE(MasterSaveResult::fromReply(MasterSaveResult::codeText(code)).code(),
                 code == Code::Unknown || code == Code::Empty ? Code::Empty : code);
    }

    void notReachedSaysSo()
    {
        // Built without any reply, so it has a message of its own. "Soup" is passed in to show
        // that it is left out when the problem is no duplicate.
        const auto r = MasterSaveResult::notReached();
        QVERIFY(!r.isDone());
        QVERIFY(!r.isDuplicate());
        QCOMPARE(r.problemText(QStringLiteral("Soup")), qtTrId("client.ServiceNotReached"));
        // isAdd and isUpdate tell which kind of save answered, not how it went: a refused add is
        // still an add. An empty reply is neither.
        QVERIFY(MasterSaveResult::fromReply("ADD-ERROR-DUPLICATE").isAdd());
        QVERIFY(MasterSaveResult::fromReply("UPDATE-NO-CHANGE").isUpdate());
        QVERIFY(!MasterSaveResult::fromReply("").isAdd() && !MasterSaveResult::fromReply("").isUpdate());
    }

    // Old and new as the list reports them; positions and the posts that follow.
    void positionsAfterMove_data()
    {
        QTest::addColumn<int>("from");
        // A gap between rows, counted while the moved row is still in place: 0 is above the first
        // row, 3 below the last. Row 0 dropped at 3 therefore ends in place 2.
        QTest::addColumn<int>("to");
        // Entry i is the original index of the row now in place i, not the new place of row i. {1,
        // 2, 0} puts "12" first, "13" second and "11" last.
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QStringList>("order");  // ids posted with 0, 1, 2

        QTest::newRow("first to the end") << 0 << 3 << QList<int>{1, 2, 0} << QStringList{"12", "13", "11"};
        QTest::newRow("last to the top") << 2 << 0 << QList<int>{2, 0, 1} << QStringList{"13", "11", "12"};
        QTest::newRow("first below the second") << 0 << 2 << QList<int>{1, 0, 2} << QStringList{"12", "11", "13"};
        QTest::newRow("middle up") << 1 << 0 << QList<int>{1, 0, 2} << QStringList{"12", "11", "13"};
        QTest::newRow("where it was") << 1 << 1 << QList<int>{0, 1, 2} << QStringList{"11", "12", "13"};
        // Gaps 1 and 2 both touch row 1, so a drop in either leaves the order alone.
        QTest::newRow("just below itself") << 1 << 2 << QList<int>{0, 1, 2} << QStringList{"11", "12", "13"};
    }
    void positionsAfterMove()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, positions);
        QFETCH(QStringList, order);
        const QList<int> p = ReorderListModel::movePosition(ReorderListModel::freshPositions(3), from, to);
        QCOMPARE(p, positions);
        // The ids are given in their original order and p picks from them: with {1, 2, 0} the
        // posts are ("12", "0"), ("13", "1"), ("11", "2"). Each row gets a post, even when nothing
        // moved.
        const QList<Post> posts = ReorderListModel::sortPosts({"11", "12", "13"}, p);
        QCOMPARE(posts.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(posts.at(i), (Post{order.at(i), QString::number(i)}));
    }

    void positionsAfterAMoveFollowAnEarlierOne()
    {
        // Two moves without a reload: the second starts from the first's order.
        QList<int> p = ReorderListModel::movePosition(ReorderListModel::freshPositions(4), 0, 4);  // 1 2 3 0
        // from is a place in the present order, not an original index: place 3 holds 0, which goes
        // back to the top.
        p = ReorderListModel::movePosition(p, 3, 0);                                           // 0 1 2 3
        QCOMPARE(p, ReorderListModel::freshPositions(4));
        // An empty list, or a from past the end (5 in a list of two), comes back unchanged.
        QCOMPARE(ReorderListModel::movePosition({}, 0, 1), QList<int>{});
        QCOMPARE(ReorderListModel::movePosition({0, 1}, 5, 0), (QList<int>{0, 1}));
    }

    // The model moves the dropped row and reports the move as the list saw it.
    void modelMovesAndReports()
    {
        QObject owner;
        ReorderListModel *m = abc(&owner);
        QSignalSpy moved(m, &ReorderListModel::rowMoved);
        QVERIFY(m->moveRow({}, 0, {}, 3));
        QCOMPARE(texts(*m), (QStringList{"B", "C", "A"}));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), 0);
        // The gap, 3, and not the place where A ended, 2. movePosition counts the same way, so the
        // two numbers can be passed to it as they are.
        QCOMPARE(moved.at(0).at(1).toInt(), 3);

        QVERIFY(m->moveRow({}, 2, {}, 0));
        QCOMPARE(texts(*m), (QStringList{"A", "B", "C"}));
        QCOMPARE(moved.at(1), (QList<QVariant>{2, 0}));

        // Onto itself, out of range, or with reordering off: nothing moves, nothing reported.
        QVERIFY(!m->moveRow({}, 1, {}, 1));
        // Gap 2 is just below row 1. Where movePosition returns the same order, the model refuses
        // the move and returns false.
        QVERIFY(!m->moveRow({}, 1, {}, 2));
        QVERIFY(!m->moveRow({}, 3, {}, 0));
        // With three rows the last gap is 3; row 3 in the check before is likewise one too far.
        QVERIFY(!m->moveRow({}, 0, {}, 4));
        m->setReorderable(false);
        // The same move succeeded at the start of the test, so it is the setting alone that stops
        // it, in the model and not just in a view.
        QVERIFY(!m->moveRow({}, 0, {}, 3));
        QVERIFY(!(m->flags(m->index(0)) & Qt::ItemIsDragEnabled));
        // Still the two moves made at the top: none of the five refused calls sent a signal.
        QCOMPARE(moved.size(), 2);
        QCOMPARE(texts(*m), (QStringList{"A", "B", "C"}));
        QCOMPARE(m->data(m->index(1), ReorderListModel::IdRole).toString(), QStringLiteral("12"));
    }

    void dropsLandBetweenRowsNeverOnOne()
    {
        QObject owner;
        ReorderListModel *m = abc(&owner);
        // The invalid index stands for the list itself. Accepting drops there and not on the rows
        // is what leaves only the gaps as targets.
        QVERIFY(m->flags({}) & Qt::ItemIsDropEnabled);
        QVERIFY(!(m->flags(m->index(0)) & Qt::ItemIsDropEnabled));
        QVERIFY(m->flags(m->index(0)) & Qt::ItemIsDragEnabled);
        QCOMPARE(m->supportedDropActions(), Qt::MoveAction);
        m->setText(1, QStringLiteral("Bee"));
        QCOMPARE(texts(*m), (QStringList{"A", "Bee", "C"}));
        // There is no row 7; the call only has to return.
        m->setText(7, QStringLiteral("nothing"));
    }

    // A drop that reaches the model as data (no moveRows from the view) moves the same way.
    void dropAsDataMovesTheRow()
    {
        QObject owner;
        ReorderListModel *m = abc(&owner);
        QSignalSpy moved(m, &ReorderListModel::rowMoved);
        // mimeData hands over a new object that the caller must delete.
        std::unique_ptr<QMimeData> data(m->mimeData({m->index(0)}));
        QVERIFY(data);
        // Row and column -1 with an invalid parent is how Qt reports a drop on the viewport
        // outside the rows.
        QVERIFY(m->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        // Dropped on the empty area below the rows: to the end. Never "taken", so nothing is removed.
        QVERIFY(!m->dropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
        QCOMPARE(texts(*m), (QStringList{"B", "C", "A"}));
        QCOMPARE(moved.at(0), (QList<QVariant>{0, 3}));
        // Taken after the first drop, so index 2 is now A; gap 0 brings it back to the top.
        std::unique_ptr<QMimeData> last(m->mimeData({m->index(2)}));
        QVERIFY(!m->dropMimeData(last.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(texts(*m), (QStringList{"A", "B", "C"}));
        // Only a move action moves: the count below stays at two.
        QVERIFY(!m->dropMimeData(last.get(), Qt::CopyAction, 0, 0, {}));
        QCOMPARE(moved.size(), 2);

        // The view moved the row itself and then hands the same drop over: it moves once.
        std::unique_ptr<QMimeData> first(m->mimeData({m->index(0)}));
        QVERIFY(m->moveRow({}, 0, {}, 3));
        // The data dates from when A was in row 0. Moving whatever is in row 0 by now would send B
        // to the end, giving C, A, B and a fourth report.
        QVERIFY(!m->dropMimeData(first.get(), Qt::MoveAction, -1, -1, {}));
        QCOMPARE(texts(*m), (QStringList{"B", "C", "A"}));
        QCOMPARE(moved.size(), 3);
    }

    // The view: drag settings follow the model; the keyboard moves like a drop; a click reports the row.
    void viewMovesFromTheKeyboardAndReportsClicks()
    {
        ReorderListModel *m = abc(nullptr);
        ReorderListView view(m);
        // The view needs the model when it is built, so the model starts without a parent and is
        // given to the view here, which then deletes it.
        m->setParent(&view);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.dragDropMode(), QAbstractItemView::InternalMove);

        QSignalSpy moved(m, &ReorderListModel::rowMoved);
        QSignalSpy clicked(&view, &ReorderListView::rowClicked);
        view.setCurrentIndex(m->index(0));
        QTest::keyClick(&view, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(texts(*m), (QStringList{"B", "A", "C"}));
        // One step down is reported as gap 2, since gap 1 touches row 0 itself and would move
        // nothing. One step up from row 2, below, is gap 1.
        QCOMPARE(moved.at(0), (QList<QVariant>{0, 2}));
        view.setCurrentIndex(m->index(2));
        QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(texts(*m), (QStringList{"B", "C", "A"}));
        QCOMPARE(moved.at(1), (QList<QVariant>{2, 1}));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        // The current row went along with C from row 2 to row 1, so Return reports 1.
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);

        const QRect second = view.visualRect(m->index(1));
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the view.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(1).at(0).toInt(), 1);

        m->setReorderable(false);
        view.refreshDragMode();
        QCOMPARE(view.dragDropMode(), QAbstractItemView::NoDragDrop);
        // The current row is 1 and has a row above it, so only the setting can stop this move.
        QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(moved.size(), 2);
    }
};

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestMastersShared)
#include "tst_masters_shared.moc"
