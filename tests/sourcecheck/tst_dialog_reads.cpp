// A dialog, or a widget inside it, is never read after its end was awaited:
// a dialog that deletes itself on close (or dies with its parent) is gone by
// the time the coroutine resumes, so the choice is lost or freed memory is
// read. The value is taken as the dialog finishes (dialogs::take).
//
// Within each function: the dialogs are the names set WA_DeleteOnClose or
// handed to dialogs::take/run/result, with what was declared from them
// before the await (guards, children built on them). After the first
// co_await that names one of them, a member read through any of them is
// refused; testing a guard and deleteLater() are not reads.

#include "CoAwaitScan.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// A piece of a function body without the delimiter that ended it. The lambda path lets the reader
// of statements tell whether two of them run in the same coroutine.
struct Statement {
    QString text;
    int line = 0;        // of its first non-blank character
    QList<int> lambdas;  // the lambda bodies it is in, outermost first
};

// The statements of one function body, split at ';', '{' and '}'.
QList<Statement> statementsOf(const QString &body, int firstLine)
{
    // Matches text that ends like the head of a lambda, such as "const auto pick = [dlg]() ->
    // QCoro::Task<>". In "if (rows[i])" a closing parenthesis is left over after the bracket, so
    // that brace opens a plain block.
    static const QRegularExpression lambdaHead(
        QStringLiteral("\\]\\s*(?:\\([^;{}]*\\))?\\s*(?:mutable\\s*)?(?:->\\s*[^;{}]+)?$"));
    QList<Statement> out;
    // Works as a stack beside lambdas: a closing brace pops an entry here, and the lambda path is
    // shortened when the popped number is not 0.
    QList<int> blocks;   // per open brace: a lambda's number, or 0
    QList<int> lambdas;
    // Numbers are not reused within a body, so two lambdas that follow each other at the same
    // depth still have different paths.
    int lambdaCount = 0;
    int line = firstLine;
    Statement current;
    for (const QChar c : body) {
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            if (c == QLatin1Char('{')) {
                // At an opening brace, current.text is everything since the last delimiter, which
                // is the head of the block.
                const bool lambda = lambdaHead.match(current.text.trimmed()).hasMatch();
                blocks.append(lambda ? ++lambdaCount : 0);
                if (lambda)
                    lambdas.append(lambdaCount);
            }
            // The head keeps the path it was given when it began, so the statement that builds a
            // lambda belongs to the function around it and not to the lambda's body.
            if (!current.text.trimmed().isEmpty())
                out.append(current);
            // The check for an empty stack tolerates a closing brace without a partner.
            if (c == QLatin1Char('}') && !blocks.isEmpty() && blocks.takeLast() != 0)
                lambdas.removeLast();
            current = Statement();
            current.lambdas = lambdas;
        } else {
            // The text so far is blank, so this is the first visible character. Leading line
            // breaks are skipped, which makes the reported line that of the code itself.
            if (current.text.trimmed().isEmpty() && !c.isSpace())
                current.line = line;
            current.text.append(c);
        }
        // Counted after the character is handled, for delimiters and text alike, so a line break
        // belongs to the line it ends.
        if (c == QLatin1Char('\n'))
            ++line;
    }
    // Text after the last delimiter still counts as a statement.
    if (!current.text.trimmed().isEmpty())
        out.append(current);
    return out;
}

// Compares whole identifiers, so a group holding dialog is not matched by the namespace in
// dialogs::take.
bool names(const QString &text, const QSet<QString> &group)
{
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]\\w*\\b"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (group.contains(it.next().captured()))
            return true;
    return false;
}

// Ordering and duplicates are handled by line and name together, so two names read on one line
// give two findings. The equality operator is what QList::contains needs.
struct Finding {
    int line;
    QString name;
    bool operator==(const Finding &o) const { return line == o.line && name == o.name; }
};

// Collects the dialogs of the body, then walks its statements once per dialog: up to the first
// await that names it, the group of dependent names grows; after it, reads through the group are
// reported. For a dialog d, cal built with new QCalendarWidget(d) joins the group, then
// calendar(cal) joins through cal, and calendar->selectedDate() after the await is a finding.
QList<Finding> readsInFunction(const QString &body, int firstLine)
{
    // An explicit true is accepted as the second argument. With false the closing parenthesis does
    // not follow where it must, so a dialog that is kept does not match.
    static const QRegularExpression deleting(
        QStringLiteral("\\b(\\w+)\\s*(?:->|\\.)\\s*setAttribute\\s*\\(\\s*Qt::WA_DeleteOnClose\\s*(?:,\\s*true\\s*)?\\)"));
    // Takes the first identifier of the first argument, so dialogs::result(dialog.data()) gives
    // dialog.
    static const QRegularExpression awaited(
        QStringLiteral("\\bdialogs::(?:take|run|result)\\s*\\(\\s*(\\w+)"));
    // Captures the declared name and its initialiser: "auto *cal = new QCalendarWidget(d)" gives
    // cal and the text after the equals sign. The excluded words keep a statement such as
    // "co_return f(d)" from passing for a declaration of f. The dot must cross line breaks because
    // an initialiser may span several lines.
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:(?:const|static)\\s+)*(?!(?:return|co_return|co_await|co_yield|delete|throw|else|case)\\b)"
                       "[A-Za-z_][\\w:]*(?:\\s*<.*>)?[\\s\\*&]+(\\w+)\\s*(?:=|\\(|\\{)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QSet<QString> dialogs;
    for (auto it = deleting.globalMatch(body); it.hasNext();)
        dialogs.insert(it.next().captured(1));
    for (auto it = awaited.globalMatch(body); it.hasNext();)
        dialogs.insert(it.next().captured(1));
    // A dialog may await its own end by passing this; its members would then be refused throughout
    // the rest of the function.
    dialogs.remove(QStringLiteral("this"));
    QList<Finding> out;
    const QList<Statement> statements = statementsOf(body, firstLine);
    // The set has no fixed order, which is why the findings are sorted at the end.
    for (const QString &dialog : dialogs) {
        QSet<QString> group{dialog};
        int i = 0;
        for (; i < statements.size(); ++i) {
            const QString &text = statements.at(i).text;
            // This test comes before the declaration test on purpose of the result: in "const auto
            // to = co_await dialogs::take(dialog, read)" the name to must not join the group, or
            // the later to->recordID would be refused as a read of the dialog.
            if (text.contains(QLatin1String("co_await")) && names(text, group))
                break;
            const QRegularExpressionMatch m = declaration.match(text);
            // Names join in source order, so a guard made from a child is found when the child was
            // declared earlier.
            if (m.hasMatch() && !m.captured(1).isEmpty() && names(m.captured(2), group))
                group.insert(m.captured(1));
        }
        // After the await, as long as the same coroutine runs: a lambda
        // that awaited ends with its body.
        const QList<int> awaiting = i < statements.size() ? statements.at(i).lambdas : QList<int>();
        // Starts after the awaiting statement. When no await was found, i is already at the end
        // and the loop does not run.
        for (++i; i < statements.size(); ++i) {
            // A deeper lambda keeps the same leading path and is still examined; a shorter or
            // different path means that the awaiting lambda has ended. If the await was in lambda
            // 1, its path is {1}, and the following dlg->open() of the outer function has an empty
            // path, which stops the walk. An await outside lambdas has an empty path, so the walk
            // goes to the end of the function.
            if (statements.at(i).lambdas.mid(0, awaiting.size()) != awaiting)
                break;
            for (const QString &name : group) {
                // A read is a dereference with a star or a member reached with an arrow or a dot.
                // A bare name, as in !guard, does not match, and the lookahead lets deleteLater
                // and isNull through.
                const QRegularExpression read(QStringLiteral("(?:\\*\\s*\\b%1\\b|\\b%1\\s*(?:->|\\.)\\s*(?!deleteLater\\b|isNull\\b)\\w)")
                                                  .arg(QRegularExpression::escape(name)));
                if (read.match(statements.at(i).text).hasMatch()) {
                    const Finding f{statements.at(i).line, name};
                    // Several statements can share a line, and a name can belong to the groups of
                    // two dialogs; either would repeat the finding.
                    if (!out.contains(f))
                        out.append(f);
                }
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Finding &a, const Finding &b) {
        return a.line != b.line ? a.line < b.line : a.name < b.name;
    });
    return out;
}

// Each function body of `source` (a brace block outside any other function).
QList<Finding> dialogReadsAfterAwait(const QString &source)
{
    // Positions and line breaks must match the source, because the lines counted here are reported
    // as source lines.
    const QString code = sourcecheck::codeOnly(source);
    // Tested against the text between the last delimiter and an opening brace. The class part
    // allows no parentheses after the keyword, so a function with a struct in its return type or
    // parameters is still taken for a function.
    static const QRegularExpression opensScope(
        QStringLiteral("(\\bnamespace\\b[\\w:\\s]*|\\bextern\\b.*|\\b(?:class|struct|union|enum)\\b[^()]*)$"));
    QList<bool> scopes;   // true: a namespace's or a class's braces
    QList<Finding> found;
    int line = 1;
    int statementStart = 0;
    int bodyStart = -1;
    int bodyLine = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (c == QLatin1Char('{')) {
            // A false entry means that a function body is open somewhere around this brace.
            const bool outside = !scopes.contains(false);
            const QString head = code.mid(statementStart, i - statementStart).trimmed();
            const bool scope = outside && opensScope.match(head).hasMatch();
            // Any other outer brace block starts a body, a braced initialiser included; it goes
            // through the same scan.
            if (outside && !scope) {
                bodyStart = i + 1;
                bodyLine = line;
            }
            // Inside a function even a local struct is stored as false, so its members stay part
            // of the surrounding body.
            scopes.append(outside && scope);
            statementStart = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (!scopes.isEmpty())
                scopes.removeLast();
            // Evaluated after the pop: no false entry left means that the function's outermost
            // brace has just closed. The test on bodyStart skips the closing brace of a namespace
            // or class.
            if (bodyStart >= 0 && !scopes.contains(false)) {
                found += readsInFunction(code.mid(bodyStart, i - bodyStart), bodyLine);
                bodyStart = -1;
            }
            statementStart = i + 1;
        } else if (c == QLatin1Char(';')) {
            statementStart = i + 1;
        }
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class tst_dialog_reads : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("read through a guard after the await")
            << QStringLiteral("QCoro::Task<int> f(QWidget *p)\n{\n"
                              "    auto *d = new MonthPicker(p);\n"
                              "    d->setAttribute(Qt::WA_DeleteOnClose);\n"
                              "    QPointer<MonthPicker> guard(d);\n"
                              "    const int r = co_await runDialog(d);\n"
                              "    if (r != QDialog::Accepted || !guard)\n"
                              "        co_return 0;\n"
                              "    co_return guard->picked();\n}\n")
            << QList<int>{9};
        // The finding is two steps away from the dialog, through cal and then calendar, and the
        // namespace around the function must not be taken for its body.
        QTest::newRow("a child widget read after the await")
            << QStringLiteral("namespace reports {\nQCoro::Task<QDate> f(QWidget *p)\n{\n"
                              "    auto *d = new QDialog(p);\n"
                              "    d->setAttribute(Qt::WA_DeleteOnClose);\n"
                              "    auto *cal = new QCalendarWidget(d);\n"
                              "    QPointer<QCalendarWidget> calendar(cal);\n"
                              "    d->open();\n"
                              "    const int r = co_await dialogs::result(d);\n"
                              "    co_return calendar->selectedDate();\n}\n}\n")
            << QList<int>{10};
        QTest::newRow("a dialog's state through a raw pointer")
            << QStringLiteral("QCoro::Task<> Order::move()\n{\n"
                              "    auto *dialog = new MoveTableDialog(this);\n"
                              "    dialog->setAttribute(Qt::WA_DeleteOnClose);\n"
                              "    dialog->open();\n"
                              "    const int result = co_await dialogs::result(dialog);\n"
                              "    if (!self || result != QDialog::Accepted)\n"
                              "        co_return;\n"
                              "    const QString to = dialog->state()->selectedRecordID;\n"
                              "    co_await m_state->moveTable(to);\n}\n")
            << QList<int>{9};
        QTest::newRow("handed to dialogs::result without the attribute")
            << QStringLiteral("QCoro::Task<> f()\n{\n"
                              "    auto *dialog = new QDialog(this);\n"
                              "    auto *calendar = new QCalendarWidget(dialog);\n"
                              "    const int r = co_await dialogs::result(dialog);\n"
                              "    const QDate d = calendar->selectedDate();\n"
                              "    dialog->deleteLater();\n}\n")
            << QList<int>{6};
        // The lambda reads its own parameter d before the await, and to holds the awaited result;
        // neither belongs to the dialog's group.
        QTest::newRow("taken as it finishes")
            << QStringLiteral("QCoro::Task<> f()\n{\n"
                              "    auto *dialog = new MoveTableDialog(this);\n"
                              "    const auto read = [](MoveTableDialog &d) { return d.chosen(); };\n"
                              "    const auto to = co_await dialogs::take(dialog, read);\n"
                              "    if (!to)\n        co_return;\n"
                              "    co_await move(to->recordID);\n}\n")
            << QList<int>{};
        QTest::newRow("only deleted or tested after")
            << QStringLiteral("QCoro::Task<bool> ask()\n{\n"
                              "    QPointer<ConfirmDialog> dialog = new ConfirmDialog(this);\n"
                              "    dialog->open();\n"
                              "    const int result = co_await dialogs::result(dialog.data());\n"
                              "    if (dialog)\n        dialog->deleteLater();\n"
                              "    co_return result == QDialog::Accepted;\n}\n")
            << QList<int>{};
        // The same kind of member access that is refused after the await is accepted before it.
        QTest::newRow("read before the await")
            << QStringLiteral("QCoro::Task<> f()\n{\n"
                              "    auto *d = new QDialog(this);\n"
                              "    d->setAttribute(Qt::WA_DeleteOnClose);\n"
                              "    d->resize(d->sizeHint());\n"
                              "    co_await dialogs::result(d);\n"
                              "    refresh();\n}\n")
            << QList<int>{};
        // The first function never awaits, so it has no reads to report; the second uses the same
        // name d, but dialogs are collected per function.
        QTest::newRow("in a comment or an unrelated function")
            << QStringLiteral("// co_await dialogs::result(d); d->picked();\n"
                              "void g(QDialog *d)\n{\n    d->setAttribute(Qt::WA_DeleteOnClose);\n    d->open();\n}\n"
                              "void h(QDialog *d)\n{\n    d->accept();\n}\n")
            << QList<int>{};
        QTest::newRow("a lambda awaits; the function goes on after it")
            << QStringLiteral("QWidget *f()\n{\n"
                              "    auto *dlg = new QDialog(this);\n"
                              "    dlg->setAttribute(Qt::WA_DeleteOnClose);\n"
                              "    const auto pick = [dlg]() -> QCoro::Task<> {\n"
                              "        QPointer<QDialog> guard(dlg);\n"
                              "        const auto d = co_await StockDatePicker::pick(dlg);\n"
                              "        if (!guard)\n            co_return;\n"
                              "        guard->setWindowTitle(QString());\n"
                              "    };\n"
                              "    dlg->open();\n"
                              "    return dlg;\n}\n")
            << QList<int>{10};
        // The attribute is set to false and no dialogs:: call takes d, so d is not treated as a
        // dialog that goes away.
        QTest::newRow("kept dialog, another await")
            << QStringLiteral("QCoro::Task<> f()\n{\n"
                              "    auto *d = new QDialog(this);\n"
                              "    d->setAttribute(Qt::WA_DeleteOnClose, false);\n"
                              "    co_await m_state->load();\n"
                              "    d->show();\n}\n")
            << QList<int>{};
    }
    void scanner()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);
        QList<int> got;
        for (const Finding &f : dialogReadsAfterAwait(source))
            got << f.line;
        QCOMPARE(got, lines);
    }

    void appReadsNoDialogAfterItsAwait()
    {
        QStringList unreadable;
        const auto files = sourcecheck::appSources(QStringLiteral(BRONTEL_SOURCE_DIR), &unreadable);
        // A file that could not be read would not be scanned, so it fails the test by name instead
        // of being passed over.
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
        QStringList faults;
        for (const auto &[path, text] : files)
            for (const Finding &found : dialogReadsAfterAwait(text))
                faults << QStringLiteral("%1:%2: %3").arg(path).arg(found.line).arg(found.name);
        // Guards against a wrong directory, which would produce no faults at all.
        QVERIFY2(files.size() > 100, "the source tree was not found");
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("A dialog (or a widget in it) read after its end was awaited may be gone; "
                                           "take the value as it finishes with dialogs::take:\n")
                            + faults.join(QLatin1Char('\n'))));
    }
};

// The dialogs appear here as text in snippets and none is created, so no GUI application is
// needed.
QTEST_GUILESS_MAIN(tst_dialog_reads)
#include "tst_dialog_reads.moc"
