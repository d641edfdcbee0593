// A using directive at file or namespace scope in a header reaches every
// file that includes it, and in a source of a unity batch every file after
// it in the batch: two helpers of one name then meet in one translation unit.
// Under app/ names are qualified, or the directive sits in a function.

#include "CoAwaitScan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The lines (1-based) of the using directives outside any function or class:
// at file scope or inside namespaces only.
QList<int> namespaceWideDirectives(const QString &source)
{
    // Text in comments and strings must be gone before the scan, since a brace or semicolon there
    // would upset the scope tracking below.
    const QString code = sourcecheck::codeOnly(source);
    // Matches the end of the text before a brace, not its start, because preprocessor lines such
    // as an #include have no semicolon and stay in front of the keyword. A head ending in "extern"
    // counts too, as a linkage block opens no scope of its own.
    static const QRegularExpression opensNamespace(QStringLiteral("(\\bnamespace\\b[\\w:\\s]*|\\bextern\\s*)$"));
    static const QRegularExpression directive(QStringLiteral("\\busing\\s+namespace\\b"));
    QList<bool> scopes;   // true: a namespace's braces
    QList<int> found;
    int line = 1;
    // Points just behind the last brace or semicolon, so the text from here to an opening brace is
    // what introduces that brace.
    int statementStart = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (c == QLatin1Char('{')) {
            // For "namespace a::b {" the head is "namespace a::b" and true is pushed; for "void
            // f()\n{" it is "void f()" and false is pushed. Classes, lambdas and initialiser
            // braces push false as well.
            const QString head = code.mid(statementStart, i - statementStart).trimmed();
            scopes.append(opensNamespace.match(head).hasMatch());
            statementStart = i + 1;
        } else if (c == QLatin1Char('}')) {
            // A surplus closing brace can occur when both branches of an #if are scanned;
            // removeLast() must not be called on an empty list.
            if (!scopes.isEmpty())
                scopes.removeLast();
            statementStart = i + 1;
        } else if (c == QLatin1Char(';')) {
            statementStart = i + 1;
        } else if (c == QLatin1Char('u') && (i == 0 || !code.at(i - 1).isLetterOrNumber())
                   && directive.match(code, i, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption)
                          .hasMatch()) {
            // One false in the stack, at whatever depth, means a function, class or other block
            // encloses the directive. An empty stack is file scope and is reported.
            if (!scopes.contains(false))
                found.append(line);
        }
    }
    return found;
}

} // namespace

// The sample rows fix the behaviour of namespaceWideDirectives(), giving the expected line numbers
// or an empty list; the last slot applies the same function to the sources under app/.
class tst_using_directives : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("file scope") << QStringLiteral("#include \"a.h\"\nusing namespace records;\nint f();")
                                    << QList<int>{2};
        QTest::newRow("inside a namespace") << QStringLiteral("namespace myAPI {\nusing namespace detail;\n}")
                                            << QList<int>{2};
        QTest::newRow("nested namespaces") << QStringLiteral("namespace a::b {\nnamespace {\n  using namespace c;\n}\n}")
                                           << QList<int>{3};
        QTest::newRow("after a function") << QStringLiteral("void f()\n{\n  g();\n}\nusing namespace std::chrono_literals;")
                                          << QList<int>{5};
        // The stack here is true, false: the outer namespace does not matter once a function body
        // is open.
        QTest::newRow("in a function") << QStringLiteral("namespace x {\nvoid f()\n{\n    using namespace records;\n}\n}")
                                       << QList<int>{};
        QTest::newRow("in a lambda at namespace scope")
            << QStringLiteral("namespace {\nauto f = [] {\n    using namespace records;\n};\n}") << QList<int>{};
        // Neither this row nor the alias below has "namespace" after "using", so they bring in
        // single names and are allowed.
        QTest::newRow("a using-declaration") << QStringLiteral("namespace x {\nusing detail::field;\n}") << QList<int>{};
        QTest::newRow("a type alias") << QStringLiteral("using Fields = QList<int>;") << QList<int>{};
        QTest::newRow("in a comment") << QStringLiteral("// using namespace records;\nint x;") << QList<int>{};
        QTest::newRow("in a text") << QStringLiteral("const char *t = \"using namespace a;\";") << QList<int>{};
    }
    void scanner()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);
        QCOMPARE(namespaceWideDirectives(source), lines);
    }

    void appHasNoNamespaceWideDirective()
    {
        const QDir root(QStringLiteral(BRONTEL_SOURCE_DIR));
        QStringList faults;
        int files = 0;
        for (const QString &path : sourcecheck::treeSources(root.path())) {
            // The rule covers app/ alone, so other folders are passed over before they are opened
            // or counted.
            if (!path.startsWith(QLatin1String("app/")))
                continue;
            QFile f(root.filePath(path));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (int line : namespaceWideDirectives(QString::fromUtf8(f.readAll())))
                faults << QStringLiteral("%1:%2").arg(path).arg(line);
        }
        // Without a minimum count, a wrong root or a renamed app folder would leave nothing to
        // scan and the test would pass.
        QVERIFY2(files > 100, "the source tree was not found");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("A using directive at file or namespace scope reaches the "
                                                             "files after it in a unity batch; qualify the names or "
                                                             "put it in the function:\n")
                                              + faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_using_directives)
#include "tst_using_directives.moc"
