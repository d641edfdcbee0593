// g++ 12 can corrupt a coroutine's frame when it awaits inside a condition
// (a coroutine without a local variable awaiting in an `if` crashed). The
// tree names every awaited result in its own statement first:
//     const bool ok = co_await f();
//     if (ok) ...
// The scanner is shown on planted code, then run over app/, tests/ and bench/.

#include "CoAwaitScan.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Proves the scanner first and uses it second: scanner_data plants one snippet per row, scanner
// compares the findings with the expected list, and the last test applies the same function to the
// real tree. A change to the scanner should come with a row here, since a clean tree alone would
// not show that a pattern is no longer recognised.
class tst_await_conditions : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data();
    void scanner();
    void treeHasNoAwaitInCondition();
};

void tst_await_conditions::scanner_data()
{
    QTest::addColumn<QString>("source");
    // Each entry joins the 1-based line and the kind of condition, so a finding on the right line
    // but of the wrong kind fails too.
    QTest::addColumn<QStringList>("found");   // "line kind"

    QTest::newRow("if") << QStringLiteral("if (co_await f())\n    go();") << QStringList{"1 if"};
    QTest::newRow("if not") << QStringLiteral("x = 1;\nif (!co_await store.onDisk()) {\n}") << QStringList{"2 if"};
    QTest::newRow("else if over lines")
        << QStringLiteral("if (a) {\n} else if (b\n           && co_await f(c)) {\n}") << QStringList{"3 if"};
    QTest::newRow("if constexpr") << QStringLiteral("if constexpr (co_await f())\n    go();") << QStringList{"1 if"};
    QTest::newRow("inside a call in the condition")
        << QStringLiteral("if (check(a, co_await f(b)))\n    go();") << QStringList{"1 if"};
    QTest::newRow("while") << QStringLiteral("while (co_await next())\n    ++n;") << QStringList{"1 while"};
    QTest::newRow("do while") << QStringLiteral("do {\n    ++n;\n} while (co_await more());")
                              << QStringList{"3 while"};
    // The middle part of the header is what makes this a finding; the semicolons inside the
    // parentheses must not end the condition early.
    QTest::newRow("for condition") << QStringLiteral("for (int i = 0; i < co_await count(); ++i)\n    go(i);")
                                   << QStringList{"1 for"};
    QTest::newRow("range for") << QStringLiteral("for (const auto &r : co_await rows())\n    go(r);")
                               << QStringList{"1 for"};
    QTest::newRow("switch") << QStringLiteral("switch (co_await kind()) {\ncase 1:\n    break;\n}")
                            << QStringList{"1 switch"};
    // There is no keyword to start from here: the await becomes a condition because of the
    // question mark that follows its call.
    QTest::newRow("?: condition") << QStringLiteral("r.printed = co_await job.print(q) ? 1 : 0;")
                                  << QStringList{"1 ?:"};
    QTest::newRow("?: grouped condition") << QStringLiteral("x = (co_await f()) ? a : b;") << QStringList{"1 ?:"};
    QTest::newRow("?: condition in a call") << QStringLiteral("g(co_await f() ? a : b);") << QStringList{"1 ?:"};
    QTest::newRow("?: condition with &&") << QStringLiteral("x = !co_await f() && y ? a : b;")
                                          << QStringList{"1 ?:"};
    // Findings are compared as an ordered list, so the scanner must give them in source order even
    // when the kinds differ.
    QTest::newRow("two in one file")
        << QStringLiteral("if (co_await a())\n    go();\nwhile (co_await b())\n    go();")
        << QStringList{"1 if", "3 while"};

    // From here on the rows expect no finding; they guard against a scanner that refuses sound
    // code.
    QTest::newRow("named first") << QStringLiteral("const bool ok = co_await f();\nif (ok)\n    go();")
                                 << QStringList{};
    QTest::newRow("in the body of an if") << QStringLiteral("if (a) {\n    co_await f();\n}") << QStringList{};
    // Without braces, only the closing parenthesis separates the condition from the body, so the
    // scanner has to match parentheses to tell the two apart.
    QTest::newRow("in the body without braces") << QStringLiteral("if (a)\n    x = co_await f();")
                                                << QStringList{};
    QTest::newRow("in a loop's body") << QStringLiteral("for (int i = 0; i < n; ++i)\n    co_await f(i);")
                                      << QStringList{};
    // The question mark lies inside the parentheses of the awaited call, so small is the condition
    // and the await is not part of it.
    QTest::newRow("a ?: among its arguments")
        << QStringLiteral("co_await send(img, small ? Align::Left : Align::Center);") << QStringList{};
    QTest::newRow("a branch of ?:") << QStringLiteral("const B b = ahead ? B::Send : co_await settle(j);")
                                    << QStringList{};
    QTest::newRow("after a call that groups nothing")
        << QStringLiteral("const bool y = co_await ask(bar ? bar->window() : nullptr);") << QStringList{};
    // The lambda brings its own parentheses, braces and semicolon into the condition. The
    // condition still ends at its own closing parenthesis, and the await after it belongs to the
    // body.
    QTest::newRow("a lambda in a condition")
        << QStringLiteral("if (any(list, [&](int x) {\n    return x > 0;\n}))\n    co_await f();") << QStringList{};
    QTest::newRow("in a comment or a string")
        << QStringLiteral("// if (co_await f())\nlog(\"if (co_await f())\");") << QStringList{};
    QTest::newRow("a name holding the word")
        << QStringLiteral("if (my_co_await_count > 0)\n    go();") << QStringList{};
}

void tst_await_conditions::scanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, found);
    QStringList got;
    // The kind arrives in the capture field of a Finding, the same field that holds a capture list
    // in the closure scan.
    for (const sourcecheck::Finding &f : sourcecheck::awaitsInConditions(source))
        got << QStringLiteral("%1 %2").arg(f.line).arg(f.capture);
    QCOMPARE(got, found);
}

void tst_await_conditions::treeHasNoAwaitInCondition()
{
    int files = 0;
    // Its own table holds the pattern on purpose.
    const QStringList faults = sourcecheck::scanTree(QStringLiteral(BRONTEL_SOURCE_DIR), sourcecheck::awaitsInConditions,
                                                     QStringLiteral("tst_await_conditions.cpp"), QString(), &files);
    // An empty or wrong directory would give no faults and pass, so the number of files scanned is
    // checked before the faults are.
    QVERIFY2(files > 100, "the source tree was not found");
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("g++ 12 can corrupt a coroutine's frame when it awaits inside a condition. "
                                       "Name the result first (const auto r = co_await f(); if (r) ...). See "
                                       "docs/client.md, coroutine pitfalls.\n")
                        + faults.join(QLatin1Char('\n'))));
}

// The test handles source text, so a core application without a display is enough. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_await_conditions)
#include "tst_await_conditions.moc"
