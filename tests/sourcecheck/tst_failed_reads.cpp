// A read that failed is never an empty answer: no helper turns a refused
// read into an empty value (the old bodyOr and orEmpty, or any function
// template that catches and returns an empty T), no coroutine's catch-all
// hands back an empty value, no `if (!rows) co_return {};` follows a read,
// and no code answers a status other than 200 with an empty list, "" or 0. A read goes through postRead,
// the list helpers or readListChecked, which say which read failed and why.
// The checker is shown on planted code, then run over app/.

#include "CoAwaitScan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// `if (!reply.ok()) co_return out;` where `out` is a list declared before it
// (and filled after): the rows read so far, or none, in place of a failure.
void addReturnedLists(const QString &source, const QString &code, QList<sourcecheck::Finding> &found)
{
    // The returned word may be anything at this stage; whether it is a list is decided by its
    // declaration below.
    static const QRegularExpression returned(QStringLiteral(
        "if\\s*\\(\\s*!\\s*[\\w.>-]+\\.ok\\(\\)\\s*\\)\\s*\\{?\\s*co_return\\s+(\\w+)\\s*;"));
    // Anchored at the start, so std::optional<QList<R>> is not a list here: an empty optional can
    // still say that there was no answer. The word boundary keeps names like QListWidget out.
    static const QRegularExpression listType(
        QStringLiteral("^(QList|QVector|QStringList|QByteArrayList|std::vector|std::list)\\b"));
    // "co_return rows;" has the same shape as a declaration of rows with the type co_return.
    // Without this list, such a line would replace the real type found before it and the finding
    // would be lost.
    static const QStringList notTypes = {QStringLiteral("co_return"), QStringLiteral("return"),
                                         QStringLiteral("else"), QStringLiteral("case"), QStringLiteral("throw")};
    for (auto m = returned.globalMatch(code); m.hasNext();) {
        const auto match = m.next();
        // The nearest declaration of that name before the return decides.
        const QRegularExpression declared(QStringLiteral("([\\w:]+(?:\\s*<[^;(){}]*>)?)(?:\\s+|\\s*&\\s*)%1\\s*[;={(,)]")
                                              .arg(QRegularExpression::escape(match.captured(1))));
        QString type;
        // Matches come in source order and the last accepted one stays, which makes it the nearest
        // before the return. With QList<R> rows in one function and WriteResult rows in the next,
        // the second decides.
        for (auto d = declared.globalMatch(code.left(match.capturedStart())); d.hasNext();) {
            const QString t = d.next().captured(1);
            if (!notTypes.contains(t))
                type = t;
        }
        // The type is empty when no declaration was found, and that is no finding either.
        if (!listType.match(type).hasMatch())
            continue;
        // The offset comes from the stripped text and the line is counted in the raw source, so
        // both must line up. The line is that of the if.
        found.append({int(source.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1,
                      match.captured().simplified()});
    }
}

// What a coroutine hands back as "nothing": {}, T{}, T(), "", 0.
const QString kEmpty = QStringLiteral(
    "(?:\\{\\s*\\}|[\\w:]+(?:<[^;]*>)?\\{\\s*\\}|[\\w:]+(?:<[^;]*>)?\\(\\s*\\)|\"\"|QStringLiteral\\(\"\"\\)|0\\.0|0)");

// A coroutine's catch-all (catch (...), catch (std::exception)) that hands
// back nothing, in its body or just after it; and `if (!rows) co_return {};`
// where `rows` was just awaited (a read's outcome): either way the caller
// gets an empty answer for a read that failed.
void addCaughtAndRead(const QString &source, const QString &code, QList<sourcecheck::Finding> &found)
{
    const auto add = [&](qsizetype at, const QString &what) {
        found.append({int(source.left(at).count(QLatin1Char('\n'))) + 1, what.simplified()});
    };
    // The first group is the handler's body, in which a pair of empty braces is the one kind of
    // brace allowed; a handler with a nested block does not match. The second group is an empty
    // co_return directly after the handler, if there is one.
    static const QRegularExpression catchAll(
        QStringLiteral("catch\\s*\\(\\s*(?:\\.\\.\\.|(?:const\\s+)?std::exception\\s*&?\\s*\\w*)\\s*\\)\\s*"
                       "\\{((?:[^{}]|\\{\\s*\\})*)\\}(\\s*co_return\\s+%1\\s*;)?").arg(kEmpty));
    static const QRegularExpression emptyInside(QStringLiteral("\\bco_return\\s+%1\\s*;").arg(kEmpty));
    // A handler that contains one of these words is taken to leave by itself, so what follows it
    // is not its answer.
    static const QRegularExpression leaves(QStringLiteral("\\b(?:co_return|return|throw)\\b"));
    for (auto m = catchAll.globalMatch(code); m.hasNext();) {
        const auto match = m.next();
        const QString body = match.captured(1);
        // Two forms count: the body hands back nothing, or it falls through to an empty co_return.
        // A body with "undo(); throw;" before "co_return {};" is no finding, because the failure
        // does not reach that line.
        if (emptyInside.match(body).hasMatch() || (match.hasCaptured(2) && !leaves.match(body).hasMatch()))
            add(match.capturedStart(), match.captured());
    }
    // The condition must be a single negated name; "if (rows.isEmpty())" asks about an answer that
    // was received and does not match.
    static const QRegularExpression notRead(
        QStringLiteral("if\\s*\\(\\s*!\\s*(\\w+)\\s*\\)\\s*\\{?\\s*co_return\\s+%1\\s*;").arg(kEmpty));
    for (auto m = notRead.globalMatch(code); m.hasNext();) {
        const auto match = m.next();
        // The nearest assignment of that name before it decides: awaited, it is a read's outcome.
        const QRegularExpression assigned(
            QStringLiteral("\\b%1\\s*=(?!=)\\s*(co_await\\b)?").arg(QRegularExpression::escape(match.captured(1))));
        bool awaited = false;
        // Each assignment overwrites the flag, so the last one before the if remains. "rows =
        // co_await read()" sets it and "ready = m_ready" clears it; a name without an assignment,
        // like self(this), leaves it false.
        for (auto a = assigned.globalMatch(code.left(match.capturedStart())); a.hasNext();)
            awaited = a.next().hasCaptured(1);
        if (awaited)
            add(match.capturedStart(), match.captured());
    }
}

// Where in `source` a failed read becomes an empty value.
QList<sourcecheck::Finding> emptiedFailures(const QString &source)
{
    // String literals are kept, because an empty literal is one of the values looked for.
    const QString code = sourcecheck::codeOnly(source, true);
    static const QRegularExpression helper(QStringLiteral("\\bbodyOr\\s*\\("));
    // Here the empty value is written out in the return itself; a list returned by its name is
    // left to addReturnedLists.
    static const QRegularExpression emptied(QStringLiteral(
        "if\\s*\\(\\s*!\\s*[\\w.>-]+\\.ok\\(\\)\\s*\\)\\s*\\{?\\s*co_return\\s+"
        "(\\{\\}|[\\w:]+(<[^;]*>)?\\{\\}|[\\w:]+(<[^;]*>)?\\(\\)|\"\"|QStringLiteral\\(\"\"\\)|0\\.0|0)\\s*;"));
    // The word boundary keeps colorEmpty( from matching, while a namespace in front or a space
    // before the parenthesis is accepted.
    static const QRegularExpression named(QStringLiteral("\\borEmpty\\s*\\("));
    QList<sourcecheck::Finding> found;
    const auto add = [&](int at, const QString &what) {
        found.append({int(source.left(at).count(QLatin1Char('\n'))) + 1, what.simplified()});
    };
    for (const QRegularExpression *re : {&helper, &emptied, &named})
        for (auto m = re->globalMatch(code); m.hasNext();) {
            const auto match = m.next();
            add(int(match.capturedStart()), match.captured());
        }
    // A function template whose catch hands back an empty value of its own
    // type parameter: whatever failed, the caller gets "nothing".
    static const QRegularExpression templ(QStringLiteral("\\btemplate\\s*<\\s*(?:class|typename)\\s+(\\w+)"));
    // The name of the first type parameter is captured, and the pattern for the handler is built
    // from it, so T{} counts for T and R() for R.
    for (auto m = templ.globalMatch(code); m.hasNext();) {
        const auto t = m.next();
        const qsizetype from = t.capturedEnd();
        const qsizetype next = code.indexOf(QRegularExpression(QStringLiteral("\\btemplate\\b")), from);
        // The search stops at the next template keyword, so that one template's parameter is not
        // looked for in the next; with none left it runs to the end of the text.
        const QString body = code.mid(from, next < 0 ? -1 : next - from);
        const QRegularExpression emptyOfT(
            QStringLiteral("catch\\s*\\([^)]*\\)\\s*\\{[^{}]*\\b(?:co_)?return\\s+%1\\s*(?:\\{\\s*\\}|\\(\\s*\\))\\s*;")
                .arg(QRegularExpression::escape(t.captured(1))));
        for (auto c = emptyOfT.globalMatch(body); c.hasNext();) {
            const auto match = c.next();
            // The match is relative to body, so from is added to get back to an offset in the
            // whole source.
            add(int(from + match.capturedStart()), match.captured());
        }
    }
    addReturnedLists(source, code, found);
    addCaughtAndRead(source, code, found);
    // std::unique removes neighbours only, so the findings must be in line order first. A template
    // with "catch (const std::exception &e) { co_return T{}; }" is seen by the template check and
    // by the catch-all check, both at the catch, and one finding stays.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    // One finding a line, whichever checks saw it.
    found.erase(std::unique(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.line == b.line; }),
                found.end());
    return found;
}

} // namespace

// The rows come in two halves, failures that must be found and similar code that must not be; the
// same emptiedFailures is then run over the application. When a pattern is widened, the second
// half shows whether it now refuses sound code.
class tst_failed_reads : public QObject
{
    Q_OBJECT
private slots:
    void checker_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("an empty list") << QStringLiteral(
            "const Reply reply = co_await post(script, fields, options);\n"
            "if (!reply.ok())\n"
            "    co_return QList<R>{};\n"
            "co_return read(reply);") << QList<int>{2};
        QTest::newRow("braced empty") << QStringLiteral("if (!reply.ok())\n    co_return {};") << QList<int>{1};
        QTest::newRow("empty text") << QStringLiteral("if (!reply.ok())\n    co_return QString();") << QList<int>{1};
        // Depends on the literals being kept in the scanned text, and on the optional brace in the
        // pattern.
        QTest::newRow("empty literal") << QStringLiteral("if (!r.ok()) { co_return \"\"; }") << QList<int>{1};
        QTest::newRow("zero cost") << QStringLiteral("if (!reply.ok())\n    co_return 0.0;") << QList<int>{1};
        // The helper's name is enough for a finding; its arguments are not examined.
        QTest::newRow("a helper that hides it")
            << QStringLiteral("x = 1;\nco_return co_await detail::bodyOr(s, f, QStringLiteral(\"0\"));")
            << QList<int>{2};

        QTest::newRow("orEmpty called") << QStringLiteral(
            "const auto rows = co_await orEmpty(myAPI::getRemarkList());") << QList<int>{1};
        QTest::newRow("orEmpty from a namespace")
            << QStringLiteral("x = 1;\nconst QString id = co_await sale::orEmpty (myAPI::getPosID(d));") << QList<int>{2};
        QTest::newRow("a template that catches into T{}") << QStringLiteral(
            "template <class T>\n"
            "QCoro::Task<T> quietly(QCoro::Task<T> task)\n"
            "{\n"
            "    try {\n"
            "        co_return co_await std::move(task);\n"
            "    } catch (const std::exception &e) {\n"
            "        qDebug() << e.what();\n"
            "        co_return T{};\n"
            "    }\n"
            "}") << QList<int>{6};
        // The handler uses a plain return, so the template check alone finds it.
        QTest::newRow("a template that catches into R()") << QStringLiteral(
            "template <typename R>\n"
            "R valueOr(std::function<R()> read)\n"
            "{\n"
            "    try { return read(); } catch (...) { return R(); }\n"
            "}") << QList<int>{4};
        QTest::newRow("the list read so far") << QStringLiteral(
            "QList<HomeMenuEntry> out;\n"
            "try {\n"
            "    const myAPI::Reply reply = co_await myAPI::post(QStringLiteral(\"GetMenu.php\"), fields, options);\n"
            "    if (!reply.ok())\n"
            "        co_return out;\n"
            "    for (const QJsonValue &v : doc.array())\n"
            "        out.append(entry(v));\n"
            "} catch (const std::exception &e) {\n"
            "}\n"
            "co_return out;") << QList<int>{4};
        QTest::newRow("a list of a namespace's rows, braced") << QStringLiteral(
            "QList<catalogue::ProductTypeList> out;\n"
            "const myAPI::Reply reply = co_await myAPI::post(QStringLiteral(\"GetProductType.php\"), none);\n"
            "if (!reply.ok()) { co_return out; }") << QList<int>{3};
        QTest::newRow("a list of texts") << QStringLiteral("QStringList names;\nif (!r.ok())\n    co_return names;")
                                         << QList<int>{2};
        QTest::newRow("a vector") << QStringLiteral("std::vector<Row> rows;\nif (!reply.ok()) co_return rows;")
                                  << QList<int>{2};

        QTest::newRow("a catch-all, nothing after it") << QStringLiteral(
            "try {\n"
            "    const Reply reply = co_await postRead(s, f, o);\n"
            "    co_return reply.body;\n"
            "} catch (const std::exception &e) {\n"
            "    qDebug() << e.what();\n"
            "}\n"
            "co_return QString();") << QList<int>{4};
        QTest::newRow("a catch-all handing back {}") << QStringLiteral(
            "try {\n    co_return co_await readRows();\n} catch (...) {\n    co_return {};\n}") << QList<int>{3};
        QTest::newRow("a read not had, emptied") << QStringLiteral(
            "const auto rows = co_await myAPI::getTableOrderChecked(zone, show);\n"
            "if (!rows) co_return {};") << QList<int>{2};
        // The await is on the line after the equals sign; the pattern for assignments has to
        // accept the line break.
        QTest::newRow("a read not had, emptied in braces") << QStringLiteral(
            "const ListResult<R> rows =\n    co_await readListChecked<R>(s, f);\nif (!rows) {\n    co_return QList<R>();\n}")
            << QList<int>{3};

        // The handler records the failure, and the value returned afterwards is a name, not a
        // written-out empty value.
        QTest::newRow("a catch-all that tells") << QStringLiteral(
            "try {\n    out.value = co_await read();\n} catch (...) {\n    out.failure = why();\n}\nco_return out;")
            << QList<int>{};
        // The handler uses return and not co_return, and this is no template, so none of the
        // checks applies.
        QTest::newRow("a catch-all outside a coroutine") << QStringLiteral(
            "try {\n    code = qr(payload);\n} catch (const std::exception &e) {\n    return QImage();\n}")
            << QList<int>{};
        QTest::newRow("a catch-all that throws on") << QStringLiteral(
            "try {\n    co_await write();\n} catch (...) {\n    undo();\n    throw;\n}\nco_return {};")
            << QList<int>{};
        // self is initialised with parentheses, so no awaited assignment is found for it, even
        // though the line before the if does await.
        QTest::newRow("a screen gone") << QStringLiteral(
            "QPointer<X> self(this);\nconst auto rows = co_await read();\nif (!self)\n    co_return {};")
            << QList<int>{};
        QTest::newRow("a flag, not awaited") << QStringLiteral("const bool ready = m_ready;\nif (!ready) co_return {};")
                                             << QList<int>{};
        QTest::newRow("no value") << QStringLiteral("if (!reply.ok())\n    co_return std::nullopt;") << QList<int>{};
        QTest::newRow("a write's result") << QStringLiteral("if (!reply.ok())\n    co_return WriteResult::of(reply);")
                                          << QList<int>{};
        QTest::newRow("a read that throws") << QStringLiteral("const Reply reply = co_await postRead(s, f);")
                                            << QList<int>{};
        QTest::newRow("in a comment") << QStringLiteral("// if (!reply.ok()) co_return {};\nx = 1;") << QList<int>{};
        QTest::newRow("a write's result by name")
            << QStringLiteral("WriteResult result;\nif (!reply.ok())\n    co_return result;") << QList<int>{};
        // The type contains QList, but it does not start with it.
        QTest::newRow("an optional list by name")
            << QStringLiteral("std::optional<QList<R>> out;\nif (!reply.ok())\n    co_return out;") << QList<int>{};
        // The same name has two declarations; a search that took the first one, or read "co_return
        // rows" as one, would get this wrong.
        QTest::newRow("a list returned by name elsewhere") << QStringLiteral(
            "QList<R> rows;\nco_return rows;\n}\nWriteResult rows;\nif (!reply.ok())\n    co_return rows;")
                                                           << QList<int>{};
        QTest::newRow("an empty answer read") << QStringLiteral("if (rows.isEmpty())\n    co_return {};")
                                              << QList<int>{};
        QTest::newRow("a name that only holds it") << QStringLiteral("bool colorEmpty(int x);\nx = colorEmpty(1);")
                                                   << QList<int>{};
        QTest::newRow("a template that tells the failure") << QStringLiteral(
            "template <class T>\n"
            "QCoro::Task<ReadOutcome<T>> tryRead(QCoro::Task<T> task)\n"
            "{\n"
            "    ReadOutcome<T> out;\n"
            "    try {\n"
            "        out.value.emplace(co_await std::move(task));\n"
            "    } catch (const ApiError &e) {\n"
            "        out.failure = readFailureMessage(e);\n"
            "    }\n"
            "    co_return out;\n"
            "}") << QList<int>{};
        // An empty T is refused within a handler; here it answers an empty list and no failure is
        // hidden.
        QTest::newRow("an empty T outside a catch") << QStringLiteral(
            "template <class T>\nT first(const QList<T> &l)\n{\n    if (l.isEmpty())\n        return T{};\n"
            "    return l.first();\n}") << QList<int>{};
    }

    void checker()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);
        QList<int> got;
        // Compares lines, so a row does not show which of the checks found the pattern.
        for (const sourcecheck::Finding &f : emptiedFailures(source))
            got << f.line;
        QCOMPARE(got, lines);
    }

    void appTurnsNoFailedReadIntoAnEmptyValue()
    {
        int files = 0;
        // The planted rows of this test are outside app/, so no file name has to be excluded here.
        const QStringList faults = sourcecheck::scanTree(QStringLiteral(BRONTEL_SOURCE_DIR), emptiedFailures, QString(),
                                                         QStringLiteral("app/"), &files);
        // Without this, a path that leads nowhere would give an empty fault list and pass.
        QVERIFY2(files > 100, "the source tree was not found");
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("A failed read is turned into an empty value. Read through postRead, "
                                           "detail::readList/readKey/readBody, readListChecked or "
                                           "myAPI::tryRead, which tell a failure from an empty answer. See "
                                           "docs/client.md.\n")
                            + faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_failed_reads)
#include "tst_failed_reads.moc"
