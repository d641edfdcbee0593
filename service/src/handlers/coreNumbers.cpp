// Document numbers, receipt numbers and point-of-sale numbers. Each runs in
// the script's transaction under the database's lock, so two requests never
// get the same number.
#include <ctime>
#include <regex>
#include <string>

#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

// Local date as yymmdd: numbers run per day.
std::string period() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%y%m%d", &tm);
    return buf;
}

std::string zeroPad(long long n, int width) {
    std::string s = std::to_string(n);
    return s.size() >= size_t(width) ? s : std::string(size_t(width) - s.size(), '0') + s;
}

long long nextNumber(sqlite3 *db, const std::string &table, const std::string &keyColumn, const std::string &key,
                     const std::string &day) {
    // table and keyColumn are constants of this file, never form text.
    sql::Stmt st(db, "INSERT INTO " + table + " (" + keyColumn + ", Period, LastNo) VALUES (:k, :p, 1) "
                     "ON CONFLICT (" + keyColumn + ", Period) DO UPDATE SET LastNo = LastNo + 1 RETURNING LastNo");
    st.bind(":k", key).bind(":p", day);
    if (!st.step())
        throw sql::Error("counter did not move");
    long long n = st.integer(0);
    while (st.step()) {
    }
    return n;
}

// A terminal whose DeviceID is unset posts it empty: that is a terminal too.
bool validDeviceId(const std::string &id) {
    static const std::regex re("^[A-Za-z0-9_.:-]{0,64}$");
    return std::regex_match(id, re);
}

// The terminal's point-of-sale number, created when it has none.
std::string ensurePosId(sqlite3 *db, const std::string &device) {
    std::string pos = sql::queryText(db, "SELECT PosID FROM pos_device WHERE DeviceID = :d", {{":d", device}});
    if (!pos.empty())
        return pos;
    long long next = std::stoll(sql::queryText(
        db, "SELECT COALESCE(MAX(CAST(PosID AS INTEGER)), 0) + 1 FROM pos_device", {}, "1"));
    pos = zeroPad(next, 2);
    sql::exec(db,
              "INSERT INTO pos_device (DeviceID, PosID, Title, CreatedAt) "
              "VALUES (:d, :p, :t, datetime('now', 'localtime'))",
              {{":d", device}, {":p", pos}, {":t", "POS" + pos}});
    return pos;
}

// "ODR" + yymmdd + 4-digit running number; only listed document types.
Response docNumber(const Request &rq) {
    static const std::regex re("^[A-Z]{2,5}$");
    const std::string type = rq.form.value("sDocType");
    if (!std::regex_match(type, re) ||
        sql::queryText(rq.db, "SELECT 1 FROM doc_type WHERE DocType = :t", {{":t", type}}).empty())
        return Response::empty(404);
    const std::string day = period();
    long long n = nextNumber(rq.db, "doc_counter", "DocType", type, day);
    return Response::json({{"DocNo", type + day + zeroPad(n, 4)}});
}

// Receipt numbers per terminal: "R" + point-of-sale number + yymmdd + 4 digits.
Response posNumber(const Request &rq) {
    const std::string device = rq.form.value("sDeviceID");
    if (!validDeviceId(device))
        return Response::empty(400);
    const std::string pos = ensurePosId(rq.db, device);
    const std::string day = period();
    long long n = nextNumber(rq.db, "receipt_counter", "DeviceID", device, day);
    return Response::json({{"doc_no", "R" + pos + day + zeroPad(n, 4)}});
}

Response buildPosId(const Request &rq) {
    const std::string device = rq.form.value("sDeviceID");
    if (!validDeviceId(device))
        return Response::empty(400);
    // "SQL" is part of the reply's shape; it carries nothing.
    return Response::json({{"POS_ID", ensurePosId(rq.db, device)}, {"SQL", ""}});
}

const service::Registration r1(service::Area::Shop, "GetDocNo.php", docNumber);
const service::Registration r2(service::Area::Shop, "GetProductRunning.php", docNumber);
const service::Registration r3(service::Area::Shop, "GetPosNo.php", posNumber);
const service::Registration r4(service::Area::Shop, "BuildPosID.php", buildPosId);

}  // namespace
