// The generic reader: reading rules, text forms of converted values, the
// parser's handling of broken replies, and the ordered map forms.

#include "records/JsonRecord.h"
#include "records/BillDetailModel.h"
#include "records/BillHeaderModel.h"
#include "records/CustomerModel.h"
#include "records/PrinterModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

// A record whose single table entry each test row picks.
struct Probe {
    // The strict, lenient and converted rules write here. It has no way to say "absent", so for
    // those rules a missing or null value shows up as the default text or as a failed read.
    QString text;
    // The optional and convertedOrAbsent rules write here. An unset value means the key was
    // missing or null, and a set but empty one means the reply really held "".
    std::optional<QString> maybe;
    std::optional<QDateTime> when;

    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid. The tests below hand their own one-entry table to the reader instead
    // of relying on this one.
    static const records::FieldTable<Probe> &jsonFields()
    {
        static const records::FieldTable<Probe> table{records::strict(&Probe::text, "v")};
        return table;
    }
};

namespace {

// Marker for a failed read. The angle brackets keep it and Absent apart from every text the rows
// of readingRules expect, so one QString comparison can cover success, absence and failure.
const QString Fail = QStringLiteral("<fail>");
const QString Absent = QStringLiteral("<absent>");

// Turns a rule name from a test row into a table with that single rule on key "v", the key
// objectWith writes. An unknown name gives an empty table, which readingRules rejects before it
// reads anything.
records::FieldTable<Probe> tableFor(const QString &rule)
{
    using namespace records;
    if (rule == u"strict") return {strict(&Probe::text, "v")};
    if (rule == u"lenient") return {lenient(&Probe::text, "v")};
    // Same rule as "lenient" but with an explicit default: a missing or null value becomes "0"
    // instead of "". Wrong kinds, such as a number, still fail.
    if (rule == u"lenient0") return {lenient(&Probe::text, "v", "0")};
    if (rule == u"optional") return {optional(&Probe::maybe, "v")};
    if (rule == u"converted") return {converted(&Probe::text, "v")};
    if (rule == u"convertedOrAbsent") return {convertedOrAbsent(&Probe::maybe, "v")};
    return {};
}

// What a rule made of the value: its text, Absent or Fail.
QString outcome(const std::optional<Probe> &p, const QString &rule)
{
    // The failed read has to be sorted out first, since the lines below dereference p.
    if (!p)
        return Fail;
    // These two names must match the rules that tableFor binds to maybe. A rule bound to maybe but
    // left out here would be judged by the untouched text field and look like an empty value.
    if (rule == u"optional" || rule == u"convertedOrAbsent")
        return p->maybe ? *p->maybe : Absent;
    return p->text;
}

// Builds the test object around a raw JSON value: 12 gives {"other":"x","v":12}. The "other" key
// is in no table, so each read also has to pass over a key it does not know.
QByteArray objectWith(const QByteArray &value)
{
    // The test is isNull and not isEmpty because only a default-constructed QByteArray stands for
    // a missing key. The JSON literal null arrives as the four bytes of its name and is written as
    // a value.
    return value.isNull() ? QByteArray("{\"other\":\"x\"}") : "{\"other\":\"x\",\"v\":" + value + "}";
}

// Builds the deep nesting bodies: "[" with n = 3 gives "[[[", and n = 0 gives an empty array.
QByteArray repeated(const char *s, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Lists the keys in map order without sorting or merging, so a comparison with an expected list
// also catches a wrong order or a key that appears twice.
QStringList keysOf(const records::OrderedMap &m)
{
    QStringList keys;
    for (const auto &kv : m)
        keys << kv.first;
    return keys;
}

} // namespace

// Qt Test runs the private slots in turn. A slot with a partner of the same name ending in _data
// runs once for each row the partner adds, and the other slots run once. Renaming one of a pair
// therefore means renaming both.
class TestJsonRecord : public QObject {
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void convertedTextForms_data();
    void convertedTextForms();
    void decodedObjectPath_data();
    void decodedObjectPath();
    void malformedReplies_data();
    void malformedReplies();
    void stringsDecode_data();
    void stringsDecode();
    void dateTimes_data();
    void dateTimes();
    void listFailsAsAWhole();
    void orderedWriterKeepsTableOrder();
    void roundTripThroughBytes();
};

// Crosses six rules with seven kinds of value, which makes 42 rows named like "strict/number", and
// adds three rows for empty text.
void TestJsonRecord::readingRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("value"); // null QByteArray: the key is missing
    QTest::addColumn<QString>("expected");

    struct Kind { const char *name; QByteArray json; };
    // The order here fixes the column order of the expected lists below. "missing" carries a null
    // QByteArray, while "null" carries the JSON literal, so the two cases stay distinct up to the
    // reader.
    const QList<Kind> kinds{
        {"string", "\"ab\""}, {"missing", QByteArray()}, {"null", "null"},
        {"number", "12"}, {"boolean", "false"}, {"list", "[\"ab\"]"}, {"object", "{\"a\":\"b\"}"}};
    // Expected outcome per rule, in the order of `kinds`.
    const QList<QPair<QString, QStringList>> rules{
        {"strict", {"ab", Fail, Fail, Fail, Fail, Fail, Fail}},
        {"lenient", {"ab", "", "", Fail, Fail, Fail, Fail}},
        {"lenient0", {"ab", "0", "0", Fail, Fail, Fail, Fail}},
        {"optional", {"ab", Absent, Absent, Fail, Fail, Fail, Fail}},
        {"converted", {"ab", "", "", "12", "false", "[\"ab\"]", "{\"a\":\"b\"}"}},
        {"convertedOrAbsent", {"ab", Absent, Absent, "12", "false", "[\"ab\"]", "{\"a\":\"b\"}"}},
    };
    // The expected outcome is picked by the index of the kind, so each list needs exactly as many
    // entries as kinds. Adding a kind means adding one outcome to every rule.
    for (const auto &[rule, expected] : rules) {
        for (int i = 0; i < kinds.size(); ++i) {
            QTest::addRow("%s/%s", qPrintable(rule), kinds[i].name) << rule << kinds[i].json << expected[i];
        }
    }
    // An empty text is a text, never the default or absent.
    QTest::newRow("lenient0/empty text") << "lenient0" << QByteArray("\"\"") << "";
    // The value is set, only empty, so outcome must give "" and not Absent.
    QTest::newRow("optional/empty text") << "optional" << QByteArray("\"\"") << "";
    QTest::newRow("strict/empty text") << "strict" << QByteArray("\"\"") << "";
}

// Reads the same value by three routes, as object bytes, as a list element and as a decoded
// QJsonObject, and expects one outcome from all of them.
void TestJsonRecord::readingRules()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const records::FieldTable<Probe> table = tableFor(rule);
    // Catches a misspelt rule name, for which tableFor returns an empty table. Otherwise the read
    // would run without any rule on "v".
    QVERIFY(!table.empty());

    const QByteArray json = objectWith(value);
    QCOMPARE(outcome(records::readObject<Probe>(json, table), rule), expected);

    // The same object inside a list reads alike.
    const auto list = records::readList<Probe>("[" + json + "]", table);
    // A failed element fails the whole list, so an unset list is taken as Fail. When the list is
    // set it holds the one element written above, and first() has something to return.
    QCOMPARE(list ? outcome(list->first(), rule) : Fail, expected);

    // And so does the decoded-object path, but for the list/object text form,
    // which there is Qt's compact form (the same for these values).
    const QJsonObject decoded = QJsonDocument::fromJson(json).object();
    QCOMPARE(outcome(records::fromJson<Probe>(decoded, table), rule), expected);
}

// Pins the text a non-text value turns into. A bare integer keeps its digits, while a number with
// a point or an exponent is reformatted as a double, so 12 stays "12", 12.50 becomes "12.5" and
// 1e2 becomes "100.0".
void TestJsonRecord::convertedTextForms_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("negative integer") << QByteArray("-3") << "-3";
    QTest::newRow("zero") << QByteArray("0") << "0";
    QTest::newRow("trailing zero dropped") << QByteArray("12.50") << "12.5";
    // The ".0" keeps a value written with a point distinct from a bare integer: 12.0 gives "12.0"
    // and 12 gives "12".
    QTest::newRow("whole value keeps .0") << QByteArray("12.0") << "12.0";
    QTest::newRow("150.0") << QByteArray("150.0") << "150.0";
    QTest::newRow("150.5") << QByteArray("150.5") << "150.5";
    QTest::newRow("exponent") << QByteArray("1e2") << "100.0";
    QTest::newRow("exponent capital plus") << QByteArray("1E+2") << "100.0";
    QTest::newRow("negative exponent") << QByteArray("25e-1") << "2.5";
    QTest::newRow("tenth") << QByteArray("0.1") << "0.1";
    // This double needs all 17 digits to read back to the same value. Formatting with fewer digits
    // would give 0.3, which is another double.
    QTest::newRow("shortest round trip") << QByteArray("0.30000000000000004") << "0.30000000000000004";
    QTest::newRow("negative fraction") << QByteArray("-0.5") << "-0.5";
    QTest::newRow("negative zero") << QByteArray("-0.0") << "-0.0";
    // A double holds about 17 significant digits, so these 30 digits survive only if the integer's
    // text is kept and not converted.
    QTest::newRow("integer beyond 64 bits keeps its digits")
        << QByteArray("123456789012345678901234567890") << "123456789012345678901234567890";
    // This row and the next three fix where the notation changes: 0.000001 and 1e20 are written
    // out in full, while 1e-7 and 1e21 take an exponent, the positive one with a plus sign.
    QTest::newRow("small fixed") << QByteArray("0.000001") << "0.000001";
    QTest::newRow("below fixed range") << QByteArray("1e-7") << "1e-7";
    QTest::newRow("above fixed range") << QByteArray("1e21") << "1e+21";
    QTest::newRow("just below 1e21") << QByteArray("1e20") << "100000000000000000000.0";
    // 1e400 lies beyond the largest double, about 1.8e308. The read still succeeds and the text is
    // the word Infinity, which is not itself a JSON number.
    QTest::newRow("overflow") << QByteArray("1e400") << "Infinity";
    QTest::newRow("negative overflow") << QByteArray("-1e400") << "-Infinity";
    // Smaller than any double above zero, so it becomes zero, with the ".0" of a number written
    // with an exponent.
    QTest::newRow("underflow") << QByteArray("1e-400") << "0.0";
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    // A JSON text is passed on unchanged. The same digits without quotes would lose the last zero,
    // as in the row for 12.50 above.
    QTest::newRow("text stays") << QByteArray("\"12.50\"") << "12.50";
    // Inside a list the numbers are not reformatted: 2.50 keeps its zero here, although as a
    // top-level value it would become 2.5. Only the spaces between the tokens go.
    QTest::newRow("list compact, numbers as written")
        << QByteArray("[ 1, 2.50 , \"a\", null, true ]") << "[1,2.50,\"a\",null,true]";
    // "b" stays before "a". Going through QJsonObject would sort the keys, so this form has to
    // come from the source text.
    QTest::newRow("object compact, source key order")
        << QByteArray("{ \"b\" : 1, \"a\" : {\"c\": []} }") << "{\"b\":1,\"a\":{\"c\":[]}}";
    QTest::newRow("nested text escaped") << QByteArray("[\"say \\\"hi\\\"\\n\"]") << "[\"say \\\"hi\\\"\\n\"]";
}

// Uses a real record whose keys are all converted, so the row's value lands in grandTotalAmount
// and the other keys may be missing.
void TestJsonRecord::convertedTextForms()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    // The value is spliced in as raw bytes, because building the object with QJsonObject would
    // lose the written form, such as 12.50 against 12.5, before the reader saw it.
    const auto r = records::readObject<BillHeaderModel>("{\"GrandTotalAmount\":" + value + "}");
    QVERIFY(r);
    QCOMPARE(r->grandTotalAmount, expected);
    // QString compares null and empty as equal, so this checks for no text and does not tell the
    // two apart.
    QCOMPARE(r->note, QString()); // missing converted key gives ""
}

// Here the values are already decoded, so no source text is left to copy: an integer gives "12", a
// fraction its shortest form, and a list Qt's compact form.
void TestJsonRecord::decodedObjectPath_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer") << QJsonValue(12) << "12";
    QTest::newRow("fraction") << QJsonValue(12.5) << "12.5";
    QTest::newRow("exponent as double") << QJsonValue(1e-7) << "1e-7";
    QTest::newRow("boolean") << QJsonValue(true) << "true";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    QTest::newRow("text") << QJsonValue(QStringLiteral("ไก่ทอด")) << "ไก่ทอด";
    QTest::newRow("list") << QJsonValue(QJsonArray{1, QStringLiteral("a")}) << "[1,\"a\"]";
}

// Inserts only "Note" and still expects a record, since the other converted keys may be missing.
void TestJsonRecord::decodedObjectPath()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    QJsonObject o;
    o.insert(QStringLiteral("Note"), value);
    const auto r = records::fromJson<BillHeaderModel>(o);
    QVERIFY(r);
    QCOMPARE(r->note, expected);
}

// Each body carries two verdicts, one for reading it as a list and one for reading it as an
// object, so a body in the wrong shape for one reader can still be right for the other.
void TestJsonRecord::malformedReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readsAsList");
    QTest::addColumn<bool>("readsAsObject");

    QTest::newRow("empty body") << QByteArray() << false << false;
    QTest::newRow("only space") << QByteArray(" \n\t") << false << false;
    QTest::newRow("not json") << QByteArray("<html>500 Internal Server Error</html>") << false << false;
    QTest::newRow("php warning before list") << QByteArray("Warning: x\n[{}]") << false << false;
    QTest::newRow("object instead of list") << QByteArray("{\"Note\":\"a\"}") << false << true;
    QTest::newRow("text instead of list") << QByteArray("\"[]\"") << false << false;
    QTest::newRow("number instead of list") << QByteArray("42") << false << false;
    // The {} before the number would read on its own, so this fails only because one bad element
    // fails the whole list.
    QTest::newRow("element is a number") << QByteArray("[{}, 3]") << false << false;
    QTest::newRow("element is a text") << QByteArray("[\"row\"]") << false << false;
    QTest::newRow("element is null") << QByteArray("[null]") << false << false;
    QTest::newRow("element is a list") << QByteArray("[[]]") << false << false;
    QTest::newRow("trailing comma in list") << QByteArray("[{},]") << false << false;
    QTest::newRow("trailing comma in object") << QByteArray("[{\"a\":\"b\",}]") << false << false;
    QTest::newRow("missing colon") << QByteArray("[{\"a\" \"b\"}]") << false << false;
    QTest::newRow("unquoted key") << QByteArray("[{a:\"b\"}]") << false << false;
    QTest::newRow("single quotes") << QByteArray("[{'a':'b'}]") << false << false;
    // The closing quote is missing, so the }] belongs to the text and the input ends inside it.
    QTest::newRow("unterminated text") << QByteArray("[{\"a\":\"b}]") << false << false;
    QTest::newRow("unterminated list") << QByteArray("[{}") << false << false;
    QTest::newRow("raw newline in text") << QByteArray("[{\"a\":\"b\nc\"}]") << false << false;
    QTest::newRow("bad escape") << QByteArray("[{\"a\":\"\\x\"}]") << false << false;
    QTest::newRow("short unicode escape") << QByteArray("[{\"a\":\"\\u12\"}]") << false << false;
    QTest::newRow("leading zero") << QByteArray("[{\"a\":01}]") << false << false;
    QTest::newRow("bare point") << QByteArray("[{\"a\":1.}]") << false << false;
    QTest::newRow("plus sign") << QByteArray("[{\"a\":+1}]") << false << false;
    QTest::newRow("NaN") << QByteArray("[{\"a\":NaN}]") << false << false;
    QTest::newRow("truncated literal") << QByteArray("[{\"a\":tru}]") << false << false;
    QTest::newRow("garbage after list") << QByteArray("[{}] x") << false << false;
    QTest::newRow("two lists") << QByteArray("[][]") << false << false;
    // The explicit length of 5 keeps the NUL and the bracket after it. Without it the array would
    // end at the NUL and this would only repeat the "unterminated list" case.
    QTest::newRow("NUL inside") << QByteArray("[{}\0]", 5) << false << false;
    // Balanced and well formed, but 100000 levels deep. It must come back as a failed read; a
    // parser that recursed this far without a limit could exhaust the stack.
    QTest::newRow("deep nesting") << repeated("[", 100000) + repeated("]", 100000) << false << false;
    // Puts the depth inside the value of a key the record reads, so the nesting has to be refused
    // there too and not just at the top of the body.
    QTest::newRow("deep nesting in a value")
        << "[{\"Note\":" + repeated("{\"a\":", 50000) + "1" + repeated("}", 50000) + "}]" << false << false;
    QTest::newRow("unclosed deep nesting") << repeated("[{\"a\":", 30000) << false << false;
    // Accepted shapes, so the failures above are for the right reason.
    QTest::newRow("empty list") << QByteArray("[]") << true << false;
    QTest::newRow("empty object") << QByteArray(" {} ") << false << true;
    QTest::newRow("object with garbage after") << QByteArray("{}}") << false << false;
    // The list reader already refuses this body for its shape, so it is the object reader that has
    // to meet the depth here.
    QTest::newRow("deep nesting inside an object")
        << "{\"Note\":" + repeated("[", 100000) + repeated("]", 100000) + "}" << false << false;
    QTest::newRow("surrounding space") << QByteArray(" \r\n[ { } ]\n") << true << false;
    // The three bytes EF BB BF are the UTF-8 byte order mark and must be skipped before the
    // opening bracket.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[{}]") << true << false;
    // A hundred nested lists inside the value are still accepted. With the failing rows above this
    // puts the depth limit somewhere between this size and theirs, without fixing an exact number.
    QTest::newRow("moderate nesting in a value")
        << "[{\"Note\":" + repeated("[", 100) + repeated("]", 100) + "}]" << true << false;
}

void TestJsonRecord::malformedReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readsAsList);
    QFETCH(bool, readsAsObject);
    // Every key of a bill header is converted, so only the shape can fail.
    QCOMPARE(records::readList<BillHeaderModel>(body).has_value(), readsAsList);
    QCOMPARE(records::readObject<BillHeaderModel>(body).has_value(), readsAsObject);
}

void TestJsonRecord::stringsDecode_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("thai utf-8") << QByteArray("\"ต้มยำกุ้ง\"") << QStringLiteral("ต้มยำกุ้ง");
    QTest::newRow("thai escaped") << QByteArray("\"\\u0e15\\u0E49\"") << QStringLiteral("ต้");
    QTest::newRow("simple escapes") << QByteArray(R"("a\"b\\c\/d\b\f\n\r\t")") << QStringLiteral("a\"b\\c/d\b\f\n\r\t");
    // The two halves combine into one character: 0x10000 + (0xD83C - 0xD800) * 0x400 + (0xDF5C -
    // 0xDC00) = 0x1F35C.
    QTest::newRow("surrogate pair") << QByteArray("\"\\ud83c\\udf5c\"") << QStringLiteral("🍜");
    // The escape takes exactly four hex digits, d83c, so the b after it is ordinary text even
    // though b is a hex digit too. The unpaired half becomes U+FFFD.
    QTest::newRow("lone high surrogate") << QByteArray("\"a\\ud83cb\"") << QStringLiteral("a\uFFFDb");
    QTest::newRow("lone low surrogate") << QByteArray("\"\\udf5c\"") << QStringLiteral("\uFFFD");
    // The second escape is not a low half, so it must be decoded on its own and not swallowed: the
    // result is U+FFFD followed by A.
    QTest::newRow("high then non-low escape") << QByteArray("\"\\ud83c\\u0041\"") << QStringLiteral("\uFFFDA");
    QTest::newRow("escaped NUL") << QByteArray("\"a\\u0000b\"") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    // The literal is split after \xFF because a C++ hex escape takes all hex digits that follow,
    // and b would count as one.
    QTest::newRow("invalid utf-8 replaced") << QByteArray("\"a\xFF" "b\"") << QStringLiteral("a\uFFFDb");
}

// A number comes before the text under test, so decoding starts after another value has been read.
void TestJsonRecord::stringsDecode()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const auto r = records::readObject<BillHeaderModel>("{\"Remark\":1,\"Note\":" + value + "}");
    QVERIFY(r);
    QCOMPARE(r->note, expected);
}

// Times without an offset are expected in local time, and those with Z or an offset are given as
// the UTC instant. An invalid QDateTime marks the texts that must not parse.
void TestJsonRecord::dateTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: the read fails

    const QDate march1(2024, 3, 1);
    QTest::newRow("date and time, local") << "2024-03-01 10:15:00" << QDateTime(march1, QTime(10, 15), Qt::LocalTime);
    QTest::newRow("T separator") << "2024-03-01T10:15:00" << QDateTime(march1, QTime(10, 15), Qt::LocalTime);
    QTest::newRow("date only") << "2024-03-01" << QDateTime(march1, QTime(0, 0), Qt::LocalTime);
    QTest::newRow("hours and minutes") << "2024-03-01 10:15" << QDateTime(march1, QTime(10, 15), Qt::LocalTime);
    QTest::newRow("fraction") << "2024-03-01 10:15:00.25" << QDateTime(march1, QTime(10, 15, 0, 250), Qt::LocalTime);
    // Digits past the milliseconds are dropped: .123456 becomes 123 ms.
    QTest::newRow("long fraction") << "2024-03-01T10:15:00.123456" << QDateTime(march1, QTime(10, 15, 0, 123), Qt::LocalTime);
    QTest::newRow("utc") << "2024-03-01T10:15:00Z" << QDateTime(march1, QTime(10, 15), Qt::UTC);
    // 17:15 at +07:00 is 10:15 UTC, and in the next row 03:15 at -0700 is the same instant.
    QTest::newRow("offset") << "2024-03-01T17:15:00+07:00" << QDateTime(march1, QTime(10, 15), Qt::UTC);
    QTest::newRow("offset without colon") << "2024-03-01T03:15:00-0700" << QDateTime(march1, QTime(10, 15), Qt::UTC);
    QTest::newRow("compact") << "20240301T101500" << QDateTime(march1, QTime(10, 15), Qt::LocalTime);
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("word") << "yesterday" << QDateTime();
    // February 30 has to be refused and not rolled over to March 1.
    QTest::newRow("no such day") << "2024-02-30 10:00:00" << QDateTime();
    QTest::newRow("no such hour") << "2024-03-01 25:00:00" << QDateTime();
    QTest::newRow("day first") << "01/03/2024 10:15:00" << QDateTime();
    QTest::newRow("trailing text") << "2024-03-01 10:15:00 pm" << QDateTime();
    QTest::newRow("bad offset") << "2024-03-01T10:15:00+25:00" << QDateTime();
}

void TestJsonRecord::dateTimes()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // Qt treats two invalid QDateTime values as equal, so this line also covers the rows that must
    // fail.
    QCOMPARE(records::parseDateTime(text), expected);

    // RecordID and DateTime are the keys a printer cannot do without, so with RecordID present the
    // date text alone decides whether the record reads.
    QJsonObject o{{"RecordID", "7"}, {"DateTime", text}};
    const auto printer = records::readObject<PrinterModel>(QJsonDocument(o).toJson());
    QCOMPARE(printer.has_value(), expected.isValid());
    if (printer) {
        QVERIFY(printer->dateTime);
        QCOMPARE(*printer->dateTime, expected);
    }
}

void TestJsonRecord::listFailsAsAWhole()
{
    // Two good lines and one whose quantity is a number: nothing comes back.
    QJsonObject line;
    // Takes the keys from the record's own table, so the line stays complete when a field is added
    // to it.
    for (const auto &f : BillDetailModel::jsonFields())
        line.insert(QString(f.key), QStringLiteral("x"));
    QJsonObject bad = line;
    // insert replaces the "x" already stored under Qty, so the bad line differs from the good ones
    // in this value alone.
    bad.insert(QStringLiteral("Qty"), 2);
    QJsonArray rows{line, line};
    // Shows that the good lines do read, so the failures below can only come from the bad one.
    QCOMPARE(records::readList<BillDetailModel>(QJsonDocument(rows).toJson())->size(), 2);
    rows.append(bad);
    QVERIFY(!records::readList<BillDetailModel>(QJsonDocument(rows).toJson()));
    // With the bad line first, the good one after it must not rescue the list either.
    rows = QJsonArray{bad, line};
    QVERIFY(!records::readList<BillDetailModel>(QJsonDocument(rows).toJson()));
}

void TestJsonRecord::orderedWriterKeepsTableOrder()
{
    // Customer keys in reverse alphabetical order would be resorted by QJsonObject.
    CustomerModel c;
    c.recordID = QStringLiteral("9");
    c.status = QStringLiteral("A");
    c.customerName = QStringLiteral("ร้าน \"ดี\"");
    const records::OrderedMap m = records::toMap(c);
    const QStringList expectedKeys{"RecordID", "Status", "RecordType", "CustomerCode", "CustomerName", "Address",
                                   "Phone", "CustomerType", "DiscountType", "DiscountPercent", "CreditTerm", "Remark",
                                   "ImageFileName", "Latitude", "Longitude"};
    QCOMPARE(keysOf(m), expectedKeys);
    QCOMPARE(keysOf(records::toMap(c)), keysOf(m)); // stable between calls

    const QByteArray bytes = records::toJsonBytes(c);
    QVERIFY(bytes.startsWith("{\"RecordID\":\"9\",\"Status\":\"A\",\"RecordType\":\"\""));
    QVERIFY(bytes.contains("\"CustomerName\":\"ร้าน \\\"ดี\\\"\""));
    QVERIFY(bytes.endsWith("\"Longitude\":\"\"}"));
    // QJsonObject equality ignores order, so this compares contents only. The order is checked by
    // the byte comparisons above.
    QCOMPARE(QJsonDocument::fromJson(bytes).object(), records::toJson(c));

    // Absent fields are written as null, not as empty text.
    PrinterModel p;
    p.recordID = QStringLiteral("3");
    // Assigning a null QString still sets the optional. The field counts as present and is written
    // as "", unlike deviceID, which stays unset and is written as null.
    p.printName = QString();
    const QJsonObject o = records::toJson(p);
    QCOMPARE(o.size(), 24);
    // value() on a missing key gives Undefined, for which isNull() is false, so this also proves
    // that the absent field is written.
    QVERIFY(o.value("DeviceID").isNull());
    QVERIFY(o.value("DateTime").isNull());
    QCOMPARE(o.value("PrintName"), QJsonValue(QString()));
    QVERIFY(records::toJsonBytes(p).contains("\"DeviceID\":null"));
}

void TestJsonRecord::roundTripThroughBytes()
{
    BillHeaderModel h;
    h.docNo = QStringLiteral("R2024-0001");
    // Newline, quotes, tab and backslash all need an escape in JSON, so an error in either writing
    // or reading them shows up here.
    h.note = QStringLiteral("โต๊ะ 5\n\"ไม่เผ็ด\"\t\\");
    // The field is written as a JSON text, so reading it back does not reformat it and "150.0"
    // stays as it is.
    h.grandTotalAmount = QStringLiteral("150.0");
    h.tableName = QStringLiteral("🍜");
    QCOMPARE(records::readObject<BillHeaderModel>(records::toJsonBytes(h)), std::optional<BillHeaderModel>(h));

    PrinterModel p;
    p.recordID = QStringLiteral("1");
    p.printName = QStringLiteral("Kitchen");
    // The half second checks that the written date keeps its milliseconds.
    p.dateTime = QDateTime(QDate(2024, 3, 1), QTime(10, 15, 0, 500), Qt::LocalTime);
    const auto back = records::readObject<PrinterModel>(records::toJsonBytes(p));
    QVERIFY(back);
    // The comparison covers the fields left unset as well: they go out as null and must come back
    // unset, not as empty text.
    QCOMPARE(*back, p);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestJsonRecord)
#include "tst_jsonrecord.moc"
