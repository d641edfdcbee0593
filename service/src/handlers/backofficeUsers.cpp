// SaveUserAccount.php: adds or changes a user account. A password is stored
// only as a crypto_pwhash_str hash; an absent or empty sPassword keeps the
// stored hash. The reply is the account's member id, "0" when nothing was saved.
#include <string>

#include "Passwords.h"
#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

// Only an exact "Y" switches a flag on; other text, "y" or "1" included, is stored as "N".
std::string yesNo(const std::string &v) { return v == "Y" ? "Y" : "N"; }

// Accepts digits only, so a sign is refused and the "-1" of a new account has to be tested apart.
// The limit of 18 digits keeps std::stoll in saveAccount from overflowing, since
// 999999999999999999 still fits a long long.
bool isWholeNumber(const std::string &v) {
    if (v.empty() || v.size() > 18)
        return false;
    for (char c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The checks that answer "0" all come before the first write, so a refused save changes nothing.
// An empty hash means that no password was posted.
Response saveAccount(const Request &rq, const std::string &hash) {
    const auto &f = rq.form;
    const std::string memberId = f.value("sMemberID");
    const std::string userName = f.value("sUserName");
    // Anything but "A" is saved as "I", and Login.php admits only accounts whose Status is 'A'.
    const std::string status = f.value("sStatus") == "A" ? "A" : "I";
    const bool newPassword = !hash.empty();
    if (userName.empty() || userName.size() > 128 || (memberId != "-1" && !isWholeNumber(memberId)))
        return Response::text("0");

    // The sign-in name is unique among accounts.
    {
        // The account's own row is left out of the search, so it can be saved again under its
        // present name.
        sql::Stmt st(rq.db, "SELECT 1 FROM app_user WHERE UserID = :u AND CAST(RecordID AS TEXT) <> :m");
        st.bind(":u", userName).bind(":m", memberId);
        if (st.step())
            return Response::text("0");
    }

    sql::Params common{
        {":user", userName},
        {":status", status},
        {":group", f.value("sUserGroup")},
        {":startup", f.value("sStartUp")},
        {":image", f.value("sImageFileName")},
        {":updateip", yesNo(f.value("sUpdateIP"))},
        {":order", yesNo(f.value("sAccessOrder"))},
        {":receipt", yesNo(f.value("sAccessReceipt"))},
        {":cancel", yesNo(f.value("sCancelReceipt"))},
    };

    long long id = 0;
    if (memberId == "-1") {
        sql::Params p = common;
        // Without a password this stores an empty hash. Login.php takes only hashes that begin
        // with "$argon2", so such an account cannot sign in until a password is set.
        p.push_back({":hash", hash});
        sql::exec(rq.db,
                  "INSERT INTO app_user (UserID, UserName, PasswordHash, GroupCode, StartUp, ImageFileName, "
                  "UpdateIP, AccessOrder, AccessReceipt, CancelReceipt, Status) "
                  "VALUES (:user, :user, :hash, :group, :startup, :image, :updateip, :order, :receipt, :cancel, :status)",
                  p);
        // Read before the remark is inserted below, because that insert can change the
        // connection's last row id.
        sql::Stmt st(rq.db, "SELECT last_insert_rowid()");
        st.step();
        id = st.integer(0);
    } else {
        id = std::stoll(memberId);
        // An UPDATE that matches no row is no error, so without this test an unknown id would get
        // a remark and be reported as saved.
        sql::Stmt exists(rq.db, "SELECT 1 FROM app_user WHERE RecordID = :id");
        exists.bind(":id", id);
        if (!exists.step())
            return Response::text("0");
        sql::Params p = common;
        p.push_back({":id", memberId});
        sql::exec(rq.db,
                  "UPDATE app_user SET UserID = :user, GroupCode = :group, StartUp = :startup, "
                  "ImageFileName = :image, UpdateIP = :updateip, AccessOrder = :order, "
                  "AccessReceipt = :receipt, CancelReceipt = :cancel, Status = :status WHERE RecordID = :id",
                  p);
        if (newPassword) {
            sql::exec(rq.db, "UPDATE app_user SET PasswordHash = :hash WHERE RecordID = :id",
                      {{":hash", hash}, {":id", memberId}});
        }
    }
    // Both branches have set id by now. A later save replaces the remark instead of adding a
    // second row.
    sql::exec(rq.db,
              "INSERT INTO bo_user_remark (RecordID, Remark) VALUES (:id, :remark) "
              "ON CONFLICT (RecordID) DO UPDATE SET Remark = excluded.Remark",
              {{":id", std::to_string(id)}, {":remark", f.value("sRemark")}});
    return Response::text(std::to_string(id));
}

// The hash (~70 ms) is made before the save's transaction, so the shop's
// lock is never held while it runs.
Response saveUserAccount(const Request &rq) {
    const std::string *password = rq.form.find("sPassword");
    const std::string hash = password && !password->empty() ? service::hashPassword(*password) : std::string();
    return service::withCloud(rq, rq.cloudId, [&hash](Request &in) { return saveAccount(in, hash); });
}

const service::Registration reg(service::Area::Shop, "SaveUserAccount.php", saveUserAccount,
                                service::Transaction::Own);

}  // namespace
