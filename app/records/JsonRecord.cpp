/*
 * Turns JSON bytes or an already decoded object into cells, and record maps back into JSON. Bytes
 * are parsed whole into a tree of nodes, each object to be read is wrapped in a source, and the
 * header's readInto asks that source for cells by key and passes them through the rules in apply.
 * Objects decoded by Qt skip the parser and get a source of their own, so both routes share the
 * same rules. Failure travels back as false or an empty optional. Writing goes from the ordered
 * map either straight to bytes or into a Qt object.
 */
#include "records/JsonRecord.h"
#include "shell/Decimal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace records {

using detail::Cell;
using detail::Kind;
using detail::Outcome;
using detail::Source;

namespace {

// A parsed JSON value that keeps the source text of numbers.
struct Node {
    // Decides which of the members below carries the value; the others keep their defaults.
    Kind kind = Kind::Null;
    bool boolean = false;
    QString text;             // a string's value
    QByteArray raw;           // a number as written
    std::vector<Node> items;  // a list's elements
    // Runs parallel to values: entry i of one belongs to entry i of the other, so both must grow
    // together. Repeated keys are kept.
    std::vector<QString> keys;   // an object's keys ...
    std::vector<Node> values;    // ... and their values, in source order
};

// Replies nest two levels; anything near this is hostile or broken.
constexpr int MaxDepth = 200;

// Recursive descent over borrowed bytes with one cursor that is not rewound after a failure, so an
// instance serves one document. The bytes must outlive the parser.
class Parser {
public:
    explicit Parser(QByteArrayView in) : p(in.data()), end(in.data() + in.size()) {}

    bool parseDocument(Node &out)
    {
        if (end - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
            p += 3; // a UTF-8 byte order mark, as some web servers send
        skipSpace();
        if (!parseValue(out, 0))
            return false;
        skipSpace();
        // Anything left after the first value, such as a second object, makes the document
        // invalid.
        return p == end;
    }

private:
    const char *p;
    const char *end;

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipSpace()
    {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    bool literal(const char *word)
    {
        const size_t n = std::strlen(word);
        // Comparing the remaining length first keeps memcmp inside the buffer when the input ends
        // early, as in "tru".
        if (size_t(end - p) < n || std::memcmp(p, word, n) != 0)
            return false;
        p += n;
        return true;
    }

    // Expects white space to be skipped already and picks the value type from its first byte.
    // Bytes that open no other type go to parseNumber, which rejects whatever is not a number.
    bool parseValue(Node &n, int depth)
    {
        if (p == end)
            return false;
        switch (*p) {
        case '{': return parseObject(n, depth + 1);
        case '[': return parseArray(n, depth + 1);
        case '"': n.kind = Kind::String; return parseString(n.text);
        case 't': n.kind = Kind::Bool; n.boolean = true; return literal("true");
        case 'f': n.kind = Kind::Bool; n.boolean = false; return literal("false");
        case 'n': n.kind = Kind::Null; return literal("null");
        default: n.kind = Kind::Number; return parseNumber(n.raw);
        }
    }

    bool parseObject(Node &n, int depth)
    {
        // The outermost container has depth 1, so 200 nested levels parse and the 201st fails.
        // This bounds the recursion and with it the stack use.
        if (depth > MaxDepth)
            return false;
        n.kind = Kind::Object;
        ++p;
        skipSpace();
        if (p < end && *p == '}') {
            ++p;
            return true;
        }
        for (;;) {
            skipSpace();
            // This also rejects a trailing comma: after the comma in {"a":1,} the loop returns
            // here and finds a brace instead of a quote.
            if (p == end || *p != '"')
                return false;
            QString key;
            if (!parseString(key))
                return false;
            skipSpace();
            if (p == end || *p != ':')
                return false;
            ++p;
            skipSpace();
            Node value;
            if (!parseValue(value, depth))
                return false;
            n.keys.push_back(std::move(key));
            n.values.push_back(std::move(value));
            skipSpace();
            if (p == end)
                return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == '}') {
                ++p;
                return true;
            }
            return false;
        }
    }

    bool parseArray(Node &n, int depth)
    {
        if (depth > MaxDepth)
            return false;
        n.kind = Kind::Array;
        ++p;
        skipSpace();
        if (p < end && *p == ']') {
            ++p;
            return true;
        }
        // A comma must be followed by another value. In [1,] the closing bracket reaches
        // parseNumber, which fails.
        for (;;) {
            skipSpace();
            Node item;
            if (!parseValue(item, depth))
                return false;
            n.items.push_back(std::move(item));
            skipSpace();
            if (p == end)
                return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == ']') {
                ++p;
                return true;
            }
            return false;
        }
    }

    // Checks the JSON number grammar without computing a value, because the written form decides
    // later whether 12 and 12.0 give different texts.
    bool parseNumber(QByteArray &raw)
    {
        const char *start = p;
        if (p < end && *p == '-')
            ++p;
        if (p == end)
            return false;
        // A leading zero stands alone. For 012 only the 0 is consumed, and the caller then fails
        // on the 1, which is neither a separator nor the end.
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p < end && isDigit(*p))
                ++p;
        } else {
            return false;
        }
        if (p < end && *p == '.') {
            ++p;
            if (p == end || !isDigit(*p))
                return false;
            while (p < end && isDigit(*p))
                ++p;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-'))
                ++p;
            if (p == end || !isDigit(*p))
                return false;
            while (p < end && isDigit(*p))
                ++p;
        }
        raw = QByteArray(start, p - start);
        return true;
    }

    // Reads four hex digits, highest first, so 20AC becomes 0x20AC. On a bad digit the cursor has
    // already moved; the caller must fail or restore it.
    bool hex4(uint &out)
    {
        if (end - p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p++;
            out <<= 4;
            if (c >= '0' && c <= '9') out |= uint(c - '0');
            else if (c >= 'a' && c <= 'f') out |= uint(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= uint(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Encodes one code point in one to four bytes. For example 0x20AC takes the three-byte branch
    // and gives E2 82 AC.
    static void appendUtf8(QByteArray &buf, uint cp)
    {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD; // a lone surrogate cannot be encoded
        if (cp < 0x80) {
            buf += char(cp);
        } else if (cp < 0x800) {
            buf += char(0xC0 | (cp >> 6));
            buf += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            buf += char(0xE0 | (cp >> 12));
            buf += char(0x80 | ((cp >> 6) & 0x3F));
            buf += char(0x80 | (cp & 0x3F));
        } else {
            buf += char(0xF0 | (cp >> 18));
            buf += char(0x80 | ((cp >> 12) & 0x3F));
            buf += char(0x80 | ((cp >> 6) & 0x3F));
            buf += char(0x80 | (cp & 0x3F));
        }
    }

    bool parseString(QString &out)
    {
        ++p; // the opening quote
        // Collects raw UTF-8 and decoded escapes together, so the conversion to QString happens
        // once and a multi-byte character is never split between runs.
        QByteArray buf;
        for (;;) {
            const char *run = p;
            // The uchar cast matters where char is signed: without it, UTF-8 bytes from 0x80 up
            // would be negative and taken for control characters.
            while (p < end && *p != '"' && *p != '\\' && uchar(*p) >= 0x20)
                ++p;
            buf.append(run, p - run);
            if (p == end)
                return false;
            const char c = *p++;
            if (c == '"')
                break;
            if (c != '\\')
                return false; // a raw control character
            if (p == end)
                return false;
            switch (*p++) {
            case '"': buf += '"'; break;
            case '\\': buf += '\\'; break;
            case '/': buf += '/'; break;
            case 'b': buf += '\b'; break;
            case 'f': buf += '\f'; break;
            case 'n': buf += '\n'; break;
            case 'r': buf += '\r'; break;
            case 't': buf += '\t'; break;
            case 'u': {
                uint cp = 0;
                if (!hex4(cp))
                    return false;
                // Characters above U+FFFF are escaped as two surrogates. D83D followed by DE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (cp >= 0xD800 && cp <= 0xDBFF && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                    const char *back = p;
                    p += 2;
                    uint low = 0;
                    if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF)
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else
                        p = back;
                }
                appendUtf8(buf, cp);
                break;
            }
            default:
                return false;
            }
        }
        out = QString::fromUtf8(buf);
        return true;
    }
};

void writeString(QByteArray &out, const QString &s)
{
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    for (const char ch : utf8) {
        // Unsigned on purpose: a negative char would pass the test for values below 0x20 and be
        // escaped as a control character.
        const uchar c = uchar(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Compact JSON of a parsed value, numbers as written.
void writeNode(QByteArray &out, const Node &n)
{
    switch (n.kind) {
    case Kind::Missing:
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += n.boolean ? "true" : "false"; break;
    case Kind::Number: out += n.raw; break;
    case Kind::String: writeString(out, n.text); break;
    case Kind::Array:
        out += '[';
        for (size_t i = 0; i < n.items.size(); ++i) {
            if (i)
                out += ',';
            writeNode(out, n.items[i]);
        }
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (size_t i = 0; i < n.keys.size(); ++i) {
            if (i)
                out += ',';
            // Repeated keys are all written, in source order, although a lookup by key sees only
            // the last one.
            writeString(out, n.keys[i]);
            out += ':';
            writeNode(out, n.values[i]);
        }
        out += '}';
        break;
    }
}

// Serves cells from a parsed node, with number texts derived from the digits as written.
class NodeSource final : public Source {
public:
    explicit NodeSource(const Node &n) : node(n) {}

    Cell cell(QLatin1StringView key) const override
    {
        // The last of repeated keys wins, as with QJsonDocument.
        for (size_t i = node.keys.size(); i-- > 0;) {
            if (node.keys[i] == key)
                return cellOf(node.values[i]);
        }
        // A default cell has kind Missing, which the rules in apply treat like a JSON null.
        return {};
    }

private:
    // Borrowed, not copied: the parsed tree must outlive this source. The callers below build it
    // as a temporary while their root is still in scope.
    const Node &node;

    static Cell cellOf(const Node &v)
    {
        switch (v.kind) {
        case Kind::Missing: return {};
        case Kind::Null: return {Kind::Null, {}};
        case Kind::String: return {Kind::String, v.text};
        case Kind::Number: return {Kind::Number, numberText(v.raw)};
        case Kind::Bool: return {Kind::Bool, v.boolean ? QStringLiteral("true") : QStringLiteral("false")};
        case Kind::Array:
        case Kind::Object: {
            // The kind stays Array or Object beside the text, so the converted rules accept it
            // while strict, lenient and optional still refuse it.
            QByteArray out;
            writeNode(out, v);
            return {v.kind, QString::fromUtf8(out)};
        }
        }
        return {};
    }
};

// Serves cells from an object Qt has decoded. The original spelling of numbers is gone by then, so
// the text is rebuilt from the value.
class QtSource final : public Source {
public:
    explicit QtSource(const QJsonObject &o) : object(o) {}

    Cell cell(QLatin1StringView key) const override
    {
        const QJsonValue v = object.value(key);
        switch (v.type()) {
        // Qt returns Undefined for a key that is not in the object, which keeps a missing key
        // distinct from a null.
        case QJsonValue::Undefined: return {};
        case QJsonValue::Null: return {Kind::Null, {}};
        case QJsonValue::String: return {Kind::String, v.toString()};
        case QJsonValue::Bool: return {Kind::Bool, v.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
        case QJsonValue::Double: {
            // Qt keeps integral numbers as integers; their text is the digits.
            const QVariant var = v.toVariant();
            if (var.typeId() == QMetaType::LongLong)
                return {Kind::Number, QString::number(var.toLongLong())};
            return {Kind::Number, decimal::shortestText(v.toDouble())};
        }
        case QJsonValue::Array:
            return {Kind::Array, QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))};
        case QJsonValue::Object:
            return {Kind::Object, QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))};
        }
        return {};
    }

private:
    // Held by value, so the source returned by sourceOf does not depend on the lifetime of the
    // caller's object.
    QJsonObject object;
};

std::optional<Node> parse(const QByteArray &json)
{
    Node root;
    Parser parser(json);
    if (!parser.parseDocument(root))
        return std::nullopt;
    return root;
}

} // namespace

QString numberText(QByteArrayView text)
{
    // Without a point or exponent the digits are returned untouched, so a long integer loses no
    // precision in a double. 12.50 and 1e2 go through strtod and come out as "12.5" and "100.0".
    const bool integral = !text.contains('.') && !text.contains('e') && !text.contains('E');
    if (integral)
        return QString::fromLatin1(text);
    // strtod in the C locale: the process locale may use another decimal mark.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray z = text.toByteArray(); // NUL-terminated
    return decimal::shortestText(strtod_l(z.constData(), nullptr, cLocale));
}

QDateTime parseDateTime(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction and 8 the zone. The separators
    // are optional, so 20240131 matches too. A zone is accepted only after a time.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-?(\\d\\d)-?(\\d\\d)"
        "(?:[T ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
        " ?(Z|z|[+-]\\d\\d(?::?\\d\\d)?)?)?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks only digit counts; QDate rejects impossible days such as February 30.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return {};
    int ms = 0;
    // Pads and cuts the fraction to three digits: "5" becomes 500 ms, and "123456" becomes 123 ms
    // without rounding.
    if (const QString frac = m.captured(7); !frac.isEmpty())
        ms = (frac + QStringLiteral("00")).left(3).toInt();
    // Groups that did not match are empty and convert to 0, so a date alone means midnight. An
    // hour of 24 is invalid.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return {};
    const QString zone = m.captured(8);
    // Text without a zone is taken as local time of the machine, so the same text can mean
    // different instants on different machines.
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == u"Z" || zone == u"z")
        return QDateTime(date, time, Qt::UTC);
    const int sign = zone.startsWith(u'-') ? -1 : 1;
    // Dropping the colon gives +05:30 and +0530 one form: sign, two hour digits, two minute
    // digits. That yields 5 * 3600 + 30 * 60 = 19800 seconds; -08 has no minutes and yields
    // -28800.
    const QString digits = QString(zone).remove(u':');
    const int hours = digits.mid(1, 2).toInt();
    const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return {};
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

namespace detail {

// Judges a cell by its kind. In the result, ok false fails the record, while ok without present
// means the field is legitimately absent.
Outcome apply(Rule rule, const Cell &cell, QLatin1StringView defaultText)
{
    const bool none = cell.kind == Kind::Missing || cell.kind == Kind::Null;
    const bool text = cell.kind == Kind::String;
    // Starts as a failure, so a case that breaks without assigning it rejects the cell.
    Outcome out;
    switch (rule) {
    case Rule::Strict:
        if (text)
            out = {true, true, cell.text, {}};
        break;
    case Rule::Lenient:
        if (text)
            out = {true, true, cell.text, {}};
        else if (none)
            out = {true, true, QString(defaultText), {}};
        break;
    case Rule::Optional:
        if (text)
            out = {true, true, cell.text, {}};
        else if (none)
            out = {true, false, {}, {}};
        break;
    case Rule::Converted:
        // The source has already built the text form, so no conversion happens here. A null gives
        // an empty but present text.
        out = {true, true, none ? QString() : cell.text, {}};
        break;
    case Rule::ConvertedOrAbsent:
        if (none)
            out = {true, false, {}, {}};
        else
            out = {true, true, cell.text, {}};
        break;
    case Rule::DateTime:
        if (text) {
            const QDateTime dt = parseDateTime(cell.text);
            // A string that does not read as a date fails the record instead of leaving the field
            // absent.
            if (dt.isValid())
                out = {true, true, {}, dt};
        }
        break;
    case Rule::NotRead:
        out = {true, false, {}, {}};
        break;
    }
    return out;
}

std::unique_ptr<Source> sourceOf(const QJsonObject &o)
{
    return std::make_unique<QtSource>(o);
}

// Elements are handed over one by one, so the callback may already have run for earlier ones when
// a later one fails; callers must then discard what they collected, as readList does. An empty
// list succeeds without a call.
bool forEachListObject(const QByteArray &json, const std::function<bool(const Source &)> &each)
{
    const std::optional<Node> root = parse(json);
    if (!root || root->kind != Kind::Array)
        return false;
    for (const Node &item : root->items) {
        if (item.kind != Kind::Object)
            return false;
        if (!each(NodeSource(item)))
            return false;
    }
    return true;
}

bool withTopObject(const QByteArray &json, const std::function<bool(const Source &)> &each)
{
    const std::optional<Node> root = parse(json);
    if (!root || root->kind != Kind::Object)
        return false;
    return each(NodeSource(*root));
}

// Inserting an existing key replaces its value, so if two entries share an output key the later
// one wins.
QJsonObject toJsonObject(const OrderedMap &map)
{
    QJsonObject o;
    for (const auto &[key, value] : map) {
        // An invalid variant marks an absent field. An empty string is still a valid variant and
        // is written as "", so the two stay distinguishable.
        if (!value.isValid())
            o.insert(key, QJsonValue(QJsonValue::Null));
        else if (value.typeId() == QMetaType::QDateTime)
            o.insert(key, value.toDateTime().toString(Qt::ISODateWithMs));
        else
            o.insert(key, value.toString());
    }
    return o;
}

// Writes the text directly because QJsonObject would sort the keys; the map's order is kept. An
// empty map gives {}.
QByteArray toJsonBytes(const OrderedMap &map)
{
    QByteArray out;
    out += '{';
    bool first = true;
    for (const auto &[key, value] : map) {
        if (!first)
            out += ',';
        first = false;
        writeString(out, key);
        out += ':';
        if (!value.isValid())
            out += "null";
        else if (value.typeId() == QMetaType::QDateTime)
            writeString(out, value.toDateTime().toString(Qt::ISODateWithMs));
        else
            writeString(out, value.toString());
    }
    out += '}';
    return out;
}

} // namespace detail

} // namespace records
