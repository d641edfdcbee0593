// The maker's account and payment scripts (/kxSec/Scripts/) and the stand-in
// of the online payment gateway's secure-link service.
#include <cstdlib>
#include <ctime>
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
    const char *k = std::getenv("BRONTEL_GATEWAY_APIKEY");
    return k ? std::string(k) : std::string();
}

bool sameKey(const std::string &a, const std::string &b) {
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string lang(const std::string &value) {
    return value == "en" ? "en" : "th";
}

Response getMerchantInfo(const Request &rq) {
    json rows = sql::queryJson(rq.db,
        "SELECT status, provider, merchantID, cloudID, registerDate, merchantName, contactPerson, "
        "email, phone, networkSite FROM merchant_info "
        "WHERE cloudID = :c AND provider = :p AND merchantID = :m AND status = 'A'",
        {{":c", rq.form.value("sDatabaseName")}, {":p", rq.form.value("sProvider")},
         {":m", rq.form.value("sMerchantID")}});
    const std::string key = gatewayKey();
    for (auto &row : rows) {
        row["secretKey"] = "";
        row["ApiKey"] = key;
        row["authKey"] = "";
    }
    return Response::json(rows);
}

Response getReferenceNo(const Request &rq) {
    const std::string merchant = rq.form.value("sMerchantID");
    if (merchant.empty())
        return Response::empty(400);
    sql::exec(rq.db, "INSERT INTO payment_reference (merchantID, createdAt) VALUES (:m, :t)",
              {{":m", merchant}, {":t", now()}});
    const long long n = sql::lastInsertRowId(rq.db);
    std::string ref = std::to_string(n);
    ref = std::string(ref.size() < 10 ? 10 - ref.size() : 0, '0') + ref;
    return Response::json(json{{"referenceNo", ref}});
}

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
    const std::string column = lang(rq.form.value("sLocal")) == "en" ? "name_en" : "name_th";
    // column is one of two constants above, never form text.
    return Response::json(sql::queryJson(
        rq.db, "SELECT id, sender, image, " + column + " AS name FROM bank_master ORDER BY SortID, id"));
}

Response getPaymentProviderList(const Request &rq) {
    const std::string column = lang(rq.form.value("sLang")) == "en" ? "description_en" : "description_th";
    return Response::json(sql::queryJson(
        rq.db, "SELECT provider, " + column + " AS description, image FROM payment_provider ORDER BY SortID"));
}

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
    if (!sameKey(rq.header("apikey"), gatewayKey()))
        return Response::json(json{{"error", "invalid api key"}}, 401);
    json in = json::parse(rq.body, nullptr, false);
    if (!in.is_object())
        return Response::json(json{{"error", "invalid request"}}, 400);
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
    sql::exec(rq.db,
              "INSERT INTO payment_link (merchant, payValue, orderDetail, expireDate, userEMail, userTelNo, "
              "returnURL, refNo, createdAt) VALUES (:m, :v, :o, :e, :u, :t, :r, :n, :c)",
              {{":m", out["merchant"].get<std::string>()}, {":v", out["payValue"].get<std::string>()},
               {":o", out["orderDetail"].get<std::string>()}, {":e", out["expireDate"].get<std::string>()},
               {":u", out["userEMail"].get<std::string>()}, {":t", out["userTelNo"].get<std::string>()},
               {":r", out["returnURL"].get<std::string>()}, {":n", out["refNo"].get<std::string>()},
               {":c", now()}});
    return Response::json(out, 201);
}

const service::Registration r1(service::Area::Maker, "GetMerchantInfo.php", getMerchantInfo);
const service::Registration r2(service::Area::Maker, "GetReferenceNo.php", getReferenceNo);
const service::Registration r3(service::Area::Maker, "UpdatePaymentReceiptNo.php", updatePaymentReceiptNo);
const service::Registration r4(service::Area::Maker, "GetBankList.php", getBankList);
const service::Registration r5(service::Area::Maker, "GetPaymentProviderList.php", getPaymentProviderList);
const service::Registration r6(service::Area::Maker, "GetCloudList.php", getCloudList);
const service::Registration r7("POST", "/secure/v3/secure/encryptz/Fenwarde", secureLink);

}  // namespace
