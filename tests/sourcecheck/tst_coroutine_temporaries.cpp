// g++ 12 destroys a closure with by-copy captures twice when the closure is
// built inside a co_await expression (a captured QPointer or QString is then
// freed twice: heap corruption that shows up much later). These checks keep
// the pattern out of the tree: build the callback in its own statement, then
// co_await with it.

#include "CoAwaitScan.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Rows with planted snippets fix what closuresInCoAwait must report and what it must leave alone;
// the last test then runs it over the files of the tree. Lines are the sole thing compared in the
// rows, while the tree test also prints the capture list.
class tst_coroutine_temporaries : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data();
    void scanner();
    void treeHasNoClosureInCoAwait();
};

void tst_coroutine_temporaries::scanner_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("copy capture") << QStringLiteral("co_await f(a, [state] { go(); });") << QList<int>{1};
    QTest::newRow("over several lines")
        << QStringLiteral("x = 1;\nco_await m_pay->payAction(a,\n    b,\n    [state, this]() {\n        run();\n    });")
        << QList<int>{4};
    // An init capture creates a new object inside the closure, so it counts as a copy although no
    // plain name is captured.
    QTest::newRow("init capture") << QStringLiteral("co_await f([p = QPointer(x)] { });") << QList<int>{1};
    QTest::newRow("default copy") << QStringLiteral("auto r = co_await f([=]() mutable { });") << QList<int>{1};
    // With the star the whole object is copied into the closure, unlike a bare this, which holds a
    // pointer and is accepted further down.
    QTest::newRow("copy of this") << QStringLiteral("co_await f([*this] { });") << QList<int>{1};
    // The line appears twice because findings are counted per closure and are not merged by line.
    QTest::newRow("two in one call") << QStringLiteral("co_await f([a] {}, [b] {});") << QList<int>{1, 1};
    QTest::newRow("inside if") << QStringLiteral("if (co_await f([a] {}))\n  go();") << QList<int>{1};

    QTest::newRow("named first") << QStringLiteral("auto cb = [state] { };\nco_await f(a, cb);") << QList<int>{};
    QTest::newRow("reference and this only") << QStringLiteral("co_await f([this, &x] { });") << QList<int>{};
    QTest::newRow("empty capture") << QStringLiteral("co_await f([] { });") << QList<int>{};
    // A bracket that follows a name is a subscript; reading it as a capture list would flag
    // ordinary indexing such as map[key].
    QTest::newRow("subscript") << QStringLiteral("co_await f(list[i], map[key]);") << QList<int>{};
    QTest::newRow("after the statement") << QStringLiteral("co_await f(a);\nauto cb = [a] { };") << QList<int>{};
    // The closure is an argument of g, not of the awaited call, so the awaited expression has
    // ended at the comma before it.
    QTest::newRow("other argument of the call")
        << QStringLiteral("g(co_await f(a), [a] { });") << QList<int>{};
    QTest::newRow("in a comment") << QStringLiteral("// co_await f([a] { });\nco_await g(b);") << QList<int>{};
    QTest::newRow("in a string") << QStringLiteral("co_await f(QStringLiteral(\"[a] { }\"));") << QList<int>{};
    QTest::newRow("attribute-like array")
        << QStringLiteral("co_await f(values[0]);\n[[maybe_unused]] int x = 0;") << QList<int>{};
}

void tst_coroutine_temporaries::scanner()
{
    QFETCH(QString, source);
    QFETCH(QList<int>, lines);
    QList<int> got;
    for (const sourcecheck::Finding &f : sourcecheck::closuresInCoAwait(source))
        got.append(f.line);
    QCOMPARE(got, lines);
}

void tst_coroutine_temporaries::treeHasNoClosureInCoAwait()
{
    const QDir root(QStringLiteral(BRONTEL_SOURCE_DIR));
    QStringList faults;
    int files = 0;
    // The paths are relative to the root: they are joined to it for opening and printed as they
    // are in a fault.
    for (const QString &path : sourcecheck::treeSources(root.path())) {
        if (path.endsWith(QLatin1String("tst_coroutine_temporaries.cpp")))
            continue;   // its table holds the pattern on purpose
        QFile f(root.filePath(path));
        // QVERIFY2 leaves the test on failure, so an unreadable file stops the run instead of
        // being counted as scanned.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        for (const sourcecheck::Finding &hit : sourcecheck::closuresInCoAwait(QString::fromUtf8(f.readAll())))
            faults.append(QStringLiteral("%1:%2: [%3]").arg(path).arg(hit.line).arg(hit.capture));
    }
    // Checked before the faults, because a scan of too few files would otherwise pass with an
    // empty list.
    QVERIFY2(files > 100, "the source tree was not found");
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("A closure with by-copy captures is built inside a co_await expression; g++ 12 "
                                       "destroys it twice (heap corruption). Build it in its own statement first "
                                       "(auto cb = [...] {...}; co_await f(..., cb);). See docs/client.md, coroutine "
                                       "pitfalls.\n")
                        + faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_coroutine_temporaries)
#include "tst_coroutine_temporaries.moc"
