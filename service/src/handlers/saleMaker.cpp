// The maker's account and payment scripts (/kxSec/Scripts/) and the stand-in
// of the online payment gateway's secure-link service.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;
using json = nlohmann::ordered_json;

// The gateway key of the stand-in: a setting, never built in. With none set
// every link request is refused and merchant records carry no key.
std::string gatewayKey() {
    // getenv gives a null pointer when the variable is unset, and a std::string must not be built
    // from one.
    const char *k = std::getenv("BRONTEL_GATEWAY_APIKEY");
    return k ? std::string(k) : std::string();
}

// sodium_memcmp compares in a time that does not depend on where the texts differ, but it needs
// equal lengths, so the size is tested first. The empty test makes an unset key match nothing, not
// even an empty header.
bool sameKey(const std::string &a, const std::string &b) {
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Local time with the year first and every part zero-padded, so comparing two results as texts
// also orders them in time. The expiry checks rely on this; a change of format must be made in
// expiryOf as well.
std::string now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// "yyyy-MM-dd-HH-mm-ss" as the link request writes it, turned into the form
// of now(), so the two compare as texts; nothing when malformed.
std::optional<std::string> expiryOf(const std::string &text) {
    static const std::regex re("^([0-9]{4}-[0-9]{2}-[0-9]{2})-([0-9]{2})-([0-9]{2})-([0-9]{2})$");
    std::smatch m;
    if (!std::regex_match(text, m, re))
        return std::nullopt;
    // For example, "2031-02-03-04-05-06" becomes "2031-02-03 04:05:06".
    return m[1].str() + " " + m[2].str() + ":" + m[3].str() + ":" + m[4].str();
}

// A back link the page may show: the app's own scheme or the web, never a
// script or data address.
bool safeReturnUrl(const std::string &url) {
    // The scheme must be followed by "://", so "javascript:..." does not match. White space,
    // quotes and angle brackets are refused anywhere in the address. Empty text passes because a
    // link may have no way back; pageHtml then leaves the back link out.
    static const std::regex re("^(https?|brontel)://[^\\s\"'<>]*$", std::regex::icase);
    return url.empty() || std::regex_match(url, re);
}

// Looks by merchant and reference, not by token, so a payment through one link counts for every
// other link of the same reference.
bool referencePaid(sqlite3 *db, const std::string &merchant, const std::string &refNo) {
    return !sql::queryText(db, "SELECT 1 FROM payment_page WHERE merchant = :m AND refNo = :n AND status = 'PAID'",
                           {{":m", merchant}, {":n", refNo}})
                .empty();
}

// Falls back to "th" for any value but "en", which lets the callers choose between two fixed
// column names.
std::string lang(const std::string &value) {
    return value == "en" ? "en" : "th";
}

Response getMerchantInfo(const Request &rq) {
    // All three posted values must match one active row; otherwise the reply is an empty list, not
    // an error.
    json rows = sql::queryJson(rq.db,
        "SELECT status, provider, merchantID, cloudID, registerDate, merchantName, contactPerson, "
        "email, phone, networkSite FROM merchant_info "
        "WHERE cloudID = :c AND provider = :p AND merchantID = :m AND status = 'A'",
        {{":c", rq.form.value("sDatabaseName")}, {":p", rq.form.value("sProvider")},
         {":m", rq.form.value("sMerchantID")}});
    const std::string key = gatewayKey();
    // These fields are not columns of the query: they are added to each row afterwards, with
    // ApiKey taken from the setting.
    for (auto &row : rows) {
        row["secretKey"] = "";
        row["ApiKey"] = key;
        row["authKey"] = "";
    }
    return Response::json(rows);
}

// The number is the id of a row inserted for this call, so the database does the counting. Row 42
// gives "0000000042".
Response getReferenceNo(const Request &rq) {
    const std::string merchant = rq.form.value("sMerchantID");
    if (merchant.empty())
        return Response::empty(400);
    sql::exec(rq.db, "INSERT INTO payment_reference (merchantID, createdAt) VALUES (:m, :t)",
              {{":m", merchant}, {":t", now()}});
    // Must follow the insert directly, before anything else is inserted on this connection.
    const long long n = sql::lastInsertRowId(rq.db);
    std::string ref = std::to_string(n);
    // The size is unsigned, so 10 - 11 would wrap to a huge count; the test avoids that and leaves
    // numbers of ten or more digits unpadded.
    ref = std::string(ref.size() < 10 ? 10 - ref.size() : 0, '0') + ref;
    return Response::json(json{{"referenceNo", ref}});
}

// Cloud, receipt and reference together identify a row. Posting the same three again updates the
// status, amount and time, so a repeated call does not add a second row.
Response updatePaymentReceiptNo(const Request &rq) {
    const std::string cloud = rq.form.value("sCloudID");
    const std::string receipt = rq.form.value("sReceiptNo");
    const std::string ref = rq.form.value("sReferenceNo");
    if (cloud.empty() || receipt.empty() || ref.empty())
        return Response::text("ERROR", 400);
    sql::exec(rq.db,
              "INSERT INTO payment_receipt (CloudID, ReceiptNo, ReferenceNo, RecordStatus, Amount, UpdatedAt) "
              "VALUES (:c, :r, :n, :s, :a, :t) ON CONFLICT (CloudID, ReceiptNo, ReferenceNo) DO UPDATE SET "
              "RecordStatus = excluded.RecordStatus, Amount = excluded.Amount, UpdatedAt = excluded.UpdatedAt",
              {{":c", cloud}, {":r", receipt}, {":n", ref}, {":s", rq.form.value("sRecordStatus")},
               {":a", rq.form.value("sAmount")}, {":t", now()}});
    return Response::text("OK");
}

Response getBankList(const Request &rq) {
    // A column name cannot be a bound parameter, so it is joined into the SQL and has to come from
    // this fixed choice.
    const std::string column = lang(rq.form.value("sLocal")) == "en" ? "name_en" : "name_th";
    // column is one of two constants above, never form text.
    return Response::json(sql::queryJson(
        rq.db, "SELECT id, sender, image, " + column + " AS name FROM bank_master ORDER BY SortID, id"));
}

Response getPaymentProviderList(const Request &rq) {
    // Chosen from two constants for the same reason as in getBankList.
    const std::string column = lang(rq.form.value("sLang")) == "en" ? "description_en" : "description_th";
    return Response::json(sql::queryJson(
        rq.db, "SELECT provider, " + column + " AS description, image FROM payment_provider ORDER BY SortID"));
}

// An empty sIMEI makes the :d condition false for every row, so the list comes back empty.
Response getCloudList(const Request &rq) {
    return Response::json(sql::queryJson(
        rq.db,
        "SELECT rg_remark, ri_database, ri_name FROM cloud_list WHERE ownerCloud = :c AND :d <> '' "
        "ORDER BY SortID, ri_database",
        {{":c", rq.form.value("sDBF")}, {":d", rq.form.value("sIMEI")}}));
}

// The gateway: one JSON object in, a link record out. The request's apikey
// header must equal the stand-in's key.
Response secureLink(const Request &rq) {
    // Tested before the body is parsed, so a caller without the key gets 401 whatever it sent.
    if (!sameKey(rq.header("apikey"), gatewayKey()))
        return Response::json(json{{"error", "invalid api key"}}, 401);
    // With exceptions switched off, malformed text gives a discarded value. That is not an object,
    // so it is refused by the same test as an array or a bare number.
    json in = json::parse(rq.body, nullptr, false);
    if (!in.is_object())
        return Response::json(json{{"error", "invalid request"}}, 400);
    // The reply holds exactly these keys, in this order. Other keys in the request are dropped,
    // and a missing or non-string value, such as the number 100, becomes empty text, so the string
    // reads below cannot throw.
    static const char *keys[] = {"merchant", "payValue", "orderDetail", "expireDate", "userEMail",
                                 "userTelNo", "postBackURL", "returnURL", "remark", "monthInstallment",
                                 "bankInstallment", "oneTime", "refNo"};
    json out = json::object();
    for (const char *k : keys) {
        auto it = in.find(k);
        out[k] = it != in.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    if (out["merchant"].get<std::string>().empty() || out["refNo"].get<std::string>().empty())
        return Response::json(json{{"error", "merchant and refNo are required"}}, 400);
    const auto expireAt = expiryOf(out["expireDate"].get<std::string>());
    // Both texts have the same layout, so this is a comparison in time; an expiry equal to the
    // current second is refused.
    if (!expireAt || *expireAt <= now())
        return Response::json(json{{"error", "expireDate must be a later yyyy-MM-dd-HH-mm-ss"}}, 400);
    if (!safeReturnUrl(out["returnURL"].get<std::string>()))
        return Response::json(json{{"error", "returnURL must be an http, https or brontel address"}}, 400);
    // A paid reference stays paid: a second link for it would read PENDING.
    if (referencePaid(rq.db, out["merchant"].get<std::string>(), out["refNo"].get<std::string>()))
        return Response::json(json{{"error", "refNo is paid already"}}, 409);
    // Keeps the order detail and the expiry as they were posted. It has to run before orderDetail
    // is overwritten with the token below.
    sql::exec(rq.db,
              "INSERT INTO payment_link (merchant, payValue, orderDetail, expireDate, userEMail, userTelNo, "
              "returnURL, refNo, createdAt) VALUES (:m, :v, :o, :e, :u, :t, :r, :n, :c)",
              {{":m", out["merchant"].get<std::string>()}, {":v", out["payValue"].get<std::string>()},
               {":o", out["orderDetail"].get<std::string>()}, {":e", out["expireDate"].get<std::string>()},
               {":u", out["userEMail"].get<std::string>()}, {":t", out["userTelNo"].get<std::string>()},
               {":r", out["returnURL"].get<std::string>()}, {":n", out["refNo"].get<std::string>()},
               {":c", now()}});
    // The page of this link: its address carries a token nobody can guess,
    // handed out in place of the order detail.
    unsigned char raw[16];
    // 16 random bytes become 32 lower-case hex digits plus a closing zero, 33 characters in all.
    // The payment routes accept exactly 32 such digits, so another size needs a change there too.
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    // Each link gets its own page row, so one reference can have several pending pages; settlePage
    // lets only one of them be paid. The expiry is stored in the form of now(), ready for
    // expired() to compare.
    sql::exec(rq.db,
              "INSERT INTO payment_page (token, merchant, refNo, payValue, returnURL, status, createdAt, updatedAt, "
              "expireAt) VALUES (:k, :m, :n, :v, :r, 'PENDING', :t, :t, :x)",
              {{":k", hex}, {":m", out["merchant"].get<std::string>()}, {":n", out["refNo"].get<std::string>()},
               {":v", out["payValue"].get<std::string>()}, {":r", out["returnURL"].get<std::string>()},
               {":t", now()}, {":x", *expireAt}});
    out["orderDetail"] = hex;
    return Response::json(out, 201);
}

// --- The payment page of a link, for a person trying the stand-in and for
// tests: GET shows the amount with Pay and Fail; a form post of "result"
// ("paid" or "failed") settles a pending link once, and the page then shows
// the result with its link back to the shop. The gateway answers nothing
// else about a link.

std::string html(const std::string &s) {
    // Works character by character, so an ampersand that it adds is not escaped again. The single
    // quote matters because pageHtml puts the back address in a single-quoted attribute.
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The link behind a page address: the token must exist and the merchant and
// amount segments must be the link's own.
std::optional<json> pageLink(const Request &rq) {
    // The routes capture merchant, amount and token in this order; the count is checked before the
    // three are indexed.
    if (rq.pathParams.size() != 3)
        return std::nullopt;
    json rows = sql::queryJson(rq.db,
                               "SELECT token, merchant, refNo, payValue, returnURL, status, expireAt FROM payment_page "
                               "WHERE token = :k AND merchant = :m AND payValue = :v",
                               {{":k", rq.pathParams[2]}, {":m", rq.pathParams[0]}, {":v", rq.pathParams[1]}});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// A row with an empty expireAt never expires. The link is still open during the expiry second
// itself and closes one second later.
bool expired(const json &link) {
    const std::string at = link["expireAt"].get<std::string>();
    return !at.empty() && now() > at;
}

Response pageHtml(const json &link) {
    const std::string stored = link["status"].get<std::string>();
    // EXPIRED is worked out for display and not written, so the row stays PENDING in the table. A
    // link that was paid or failed keeps that status after its expiry.
    const std::string status = stored == "PENDING" && expired(link) ? "EXPIRED" : stored;
    std::string body =
        "<!DOCTYPE html><html><head><meta charset='utf-8'>"
        "<meta name='viewport' content='width=device-width, initial-scale=1'>"
        "<title>Payment</title><style>"
        "body{font-family:sans-serif;background:#f4f6f8;margin:0;padding:24px;color:#263238}"
        ".card{max-width:420px;margin:auto;background:#fff;border-radius:12px;padding:24px;"
        "box-shadow:0 2px 8px rgba(0,0,0,.15);text-align:center}"
        ".amount{font-size:40px;font-weight:bold;color:#2e7d32;margin:12px 0}"
        "button{font-size:20px;padding:12px 28px;margin:8px;border:0;border-radius:8px;color:#fff}"
        "#pay{background:#2e7d32}#fail{background:#c62828}.status{font-size:22px;margin-top:12px}"
        "</style></head><body><div class='card'>"
        "<div>" + html(link["merchant"].get<std::string>()) + "</div>"
        "<div class='amount' id='amount'>" + html(link["payValue"].get<std::string>()) + " THB</div>"
        "<div>Ref. <span id='ref'>" + html(link["refNo"].get<std::string>()) + "</span></div>";
    if (status == "PENDING") {
        // The form names no action, so the browser posts to the page's own address, where the POST
        // route leads to settlePage.
        body += "<form method='post'><button id='pay' name='result' value='paid'>Pay</button>"
                "<button id='fail' name='result' value='failed'>Fail</button></form>";
    } else {
        const std::string returnUrl = link["returnURL"].get<std::string>();
        body += "<div class='status' id='status'>" + html(status) + "</div>";
        // Links stored before return addresses were checked are checked here too.
        if (!returnUrl.empty() && safeReturnUrl(returnUrl)) {
            const std::string back = returnUrl + "?refNo=" + link["refNo"].get<std::string>() + "&status=" + status;
            body += "<p><a id='back' href='" + html(back) + "'>Back to the shop</a></p>";
        }
    }
    body += "</div></body></html>";
    Response r = Response::text(body);
    // Set so that the browser renders the body as a page instead of showing its source.
    r.contentType = "text/html; charset=utf-8";
    return r;
}

Response showPage(const Request &rq) {
    const auto link = pageLink(rq);
    if (!link)
        return Response::text("unknown payment link", 404);
    return pageHtml(*link);
}

Response settlePage(const Request &rq) {
    const auto link = pageLink(rq);
    if (!link)
        return Response::text("unknown payment link", 404);
    const std::string result = rq.form.value("result");
    if (result != "paid" && result != "failed")
        return Response::text("result must be paid or failed", 400);
    // A link that is already settled skips these checks and matches no row in the update, so
    // posting again just shows the first result.
    if ((*link)["status"].get<std::string>() == "PENDING") {
        if (expired(*link))
            return Response::text("payment link expired", 410);
        // Another link for this reference may have been paid since this one was made. Only "paid"
        // is refused here; the link can still be marked failed.
        if (result == "paid" &&
            referencePaid(rq.db, (*link)["merchant"].get<std::string>(), (*link)["refNo"].get<std::string>()))
            return Response::text("this reference is paid already", 409);
    }
    // Settled once: a paid link never turns failed, nor the other way round.
    sql::exec(rq.db, "UPDATE payment_page SET status = :s, updatedAt = :t WHERE token = :k AND status = 'PENDING'",
              {{":s", result == "paid" ? "PAID" : "FAILED"}, {":t", now()},
               {":k", (*link)["token"].get<std::string>()}});
    // Reads the row again, because link still holds the status from before the update.
    return showPage(rq);
}

const service::Registration r1(service::Area::Maker, "GetMerchantInfo.php", getMerchantInfo);
const service::Registration r2(service::Area::Maker, "GetReferenceNo.php", getReferenceNo);
const service::Registration r3(service::Area::Maker, "UpdatePaymentReceiptNo.php", updatePaymentReceiptNo);
const service::Registration r4(service::Area::Maker, "GetBankList.php", getBankList);
const service::Registration r5(service::Area::Maker, "GetPaymentProviderList.php", getPaymentProviderList);
const service::Registration r6(service::Area::Maker, "GetCloudList.php", getCloudList);
// This route and the two below give a method and a full path, since the gateway's addresses lie
// outside the maker's script folder.
const service::Registration r7("POST", "/secure/v3/secure/encryptz/Fenwarde", secureLink);
// The three groups become the pathParams that pageLink reads. The POST route needs the same
// pattern, because the page's form posts back to the address it was loaded from.
const service::Registration r9("GET", "/secure/v3/payment/([^/]+)/([^/]+)/([0-9a-f]{32})", showPage);
const service::Registration r10("POST", "/secure/v3/payment/([^/]+)/([^/]+)/([0-9a-f]{32})", settlePage);

}  // namespace
