// RebuildDailySaleAccumulate.php: replaces the stored per-day totals of a
// range (sDateFrom .. sDateTo, "yyyy-MM-dd") with the days that follow, each
// as the three fields sDate, sSale, sCost in that order. The whole range is
// one step: a day that cannot be read refuses the request (422) and the
// transaction leaves the old totals in place.
//
// A day comes as "yyyy-MM-dd" or as the "dd/MM/yyyy" that GetDailySale
// answers in DATE; amounts are decimal texts, kept in satang.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

bool digits(const std::string &s, size_t from, size_t n) {
    for (size_t i = from; i < from + n; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// "yyyy-MM-dd" from either accepted form, or nothing.
std::optional<std::string> isoDay(const std::string &text) {
    const std::string t = text.substr(0, 10);
    if (t.size() == 10 && digits(t, 0, 4) && t[4] == '-' && digits(t, 5, 2) && t[7] == '-' && digits(t, 8, 2))
        return t;
    if (t.size() == 10 && digits(t, 0, 2) && t[2] == '/' && digits(t, 3, 2) && t[5] == '/' && digits(t, 6, 4))
        return t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2);
    return std::nullopt;
}

// A plain decimal text ("1234", "-12.5", "0.0") in satang, or nothing.
std::optional<long long> satang(const std::string &text) {
    if (text.empty() || text.size() > 24)
        return std::nullopt;
    size_t i = (text[0] == '-') ? 1 : 0;
    bool seenDigit = false, seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            seenDigit = true;
        else if (c == '.' && !seenPoint)
            seenPoint = true;
        else
            return std::nullopt;
    }
    if (!seenDigit)
        return std::nullopt;
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > 1e13)
        return std::nullopt;
    return std::llround(v * 100.0);
}

struct Day {
    std::string date;
    long long sale = 0;
    long long cost = 0;
};

bool isCalendarDay(sqlite3 *db, const std::string &day) {
    sql::Stmt st(db, "SELECT date(:d, '+0 days') = :d");
    st.bind(":d", day);
    return st.step() && st.integer(0) == 1;
}

// The range sDateFrom .. sDateTo as two real days, or nothing.
std::optional<std::pair<std::string, std::string>> dayRange(const Request &rq) {
    const auto from = isoDay(rq.form.value("sDateFrom"));
    const auto to = isoDay(rq.form.value("sDateTo"));
    if (!from || !to || !isCalendarDay(rq.db, *from) || !isCalendarDay(rq.db, *to))
        return std::nullopt;
    return std::make_pair(*from, *to);
}

Response rebuildDailySaleAccumulate(const Request &rq) {
    const auto range = dayRange(rq);
    if (!range)
        return Response::empty(422);
    const auto &[from, to] = *range;

    // The days, in the order posted: sDate opens a day, sSale and sCost complete it.
    std::vector<Day> days;
    std::vector<bool> complete;
    int expect = 0; // 0: sDate next, 1: sSale next, 2: sCost next
    for (const auto &[name, value] : rq.form.fields) {
        if (name != "sDate" && name != "sSale" && name != "sCost")
            continue;
        const std::string wanted = expect == 0 ? "sDate" : expect == 1 ? "sSale" : "sCost";
        if (name != wanted)
            return Response::empty(422);
        if (expect == 0) {
            const auto d = isoDay(value);
            if (!d || !isCalendarDay(rq.db, *d) || *d < from || *d > to)
                return Response::empty(422);
            days.push_back({*d, 0, 0});
        } else {
            const auto amount = satang(value);
            if (!amount)
                return Response::empty(422);
            (expect == 1 ? days.back().sale : days.back().cost) = *amount;
        }
        expect = (expect + 1) % 3;
    }
    if (expect != 0)
        return Response::empty(422);

    sql::exec(rq.db, "DELETE FROM daily_sale_accu WHERE SaleDate BETWEEN :f AND :t", {{":f", from}, {":t", to}});
    for (const Day &d : days) {
        sql::Stmt st(rq.db,
                     "INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents) VALUES (:d, :s, :c) "
                     "ON CONFLICT (SaleDate) DO UPDATE SET SaleCents = excluded.SaleCents, CostCents = excluded.CostCents");
        st.bind(":d", d.date).bind(":s", d.sale).bind(":c", d.cost);
        st.step();
    }
    return Response::text("REBUILD-COMPLETE");
}

// DeleteDailySaleAccumulate.php: removes the stored totals of sDateFrom ..
// sDateTo. Both days must be real days: a missing one would widen the range
// to every stored day.
Response deleteDailySaleAccumulate(const Request &rq) {
    const auto range = dayRange(rq);
    if (!range)
        return Response::empty(422);
    sql::exec(rq.db, "DELETE FROM daily_sale_accu WHERE SaleDate BETWEEN :f AND :t",
              {{":f", range->first}, {":t", range->second}});
    return Response::text("DELETE-COMPLETE");
}

const service::Registration reg(service::Area::Shop, "RebuildDailySaleAccumulate.php", rebuildDailySaleAccumulate);
const service::Registration deleteReg(service::Area::Shop, "DeleteDailySaleAccumulate.php", deleteDailySaleAccumulate);

} // namespace
