// Login.php: sign-in against crypto_pwhash_str hashes, with a lock-out per
// typed user id and terminal kept in the shop's database.
#include <ctime>
#include <mutex>
#include <string>

#include <sodium.h>

#include "Demo.h"
#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

constexpr int kMaxFailures = 5;
constexpr long long kLockSeconds = 60;

// Verified when the user does not exist, so both refusals cost the same.
const std::string &dummyHash() {
    static std::once_flag once;
    static std::string hash;
    std::call_once(once, [] {
        unsigned char random[24];
        randombytes_buf(random, sizeof random);
        hash = service::hashPassword(std::string(reinterpret_cast<char *>(random), sizeof random));
    });
    return hash;
}

bool verify(const std::string &hash, const std::string &password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

nlohmann::ordered_json refusal() {
    // The same keys as a success, so the screen reads every key it knows; no
    // hint whether the user exists (the picture is never named on a refusal).
    return {{"STATUS", "01"},      {"ImageFileName", ""}, {"AccessReceipt", "N"}, {"AccessOrder", "N"},
            {"CancelReceipt", "N"}, {"AuthenCode", ""},    {"UserLevel", "0"},     {"StartUp", ""}};
}

Response login(const Request &rq) {
    const std::string userId = rq.form.value("sUserID").substr(0, 128);
    const std::string password = rq.form.value("sPassword");
    std::string terminal = rq.form.value("sDeviceID").substr(0, 128);
    if (terminal.empty())
        terminal = "addr:" + rq.remoteAddr;
    const long long now = static_cast<long long>(std::time(nullptr));

    long long failures = 0, lockedUntil = 0;
    {
        sql::Stmt st(rq.db, "SELECT Failures, LockedUntil FROM login_failure WHERE UserKey = :u AND Terminal = :t");
        st.bind(":u", userId).bind(":t", terminal);
        if (st.step()) {
            failures = st.integer(0);
            lockedUntil = st.integer(1);
        }
    }
    const bool locked = lockedUntil > now;

    bool found = false;
    std::string hash;
    nlohmann::ordered_json ok;
    {
        sql::Stmt st(rq.db,
                     "SELECT PasswordHash, ImageFileName, AccessReceipt, AccessOrder, CancelReceipt, GroupCode, "
                     "UserLevel, StartUp FROM app_user WHERE UserID = :u AND Status = 'A'");
        st.bind(":u", userId);
        if (st.step()) {
            found = true;
            hash = st.text(0);
            ok = {{"STATUS", "00"},
                  {"ImageFileName", st.text(1)},
                  {"AccessReceipt", st.text(2)},
                  {"AccessOrder", st.text(3)},
                  {"CancelReceipt", st.text(4)},
                  {"AuthenCode", st.text(5)},
                  {"UserLevel", st.text(6)},
                  {"StartUp", st.text(7)}};
        }
    }
    const bool usable = found && hash.rfind("$argon2", 0) == 0;
    const bool match = verify(usable ? hash : dummyHash(), password) && usable;

    if (match && !locked && !password.empty()) {
        sql::exec(rq.db, "DELETE FROM login_failure WHERE UserKey = :u AND Terminal = :t",
                  {{":u", userId}, {":t", terminal}});
        return Response::json(ok);
    }
    if (!locked) {
        // A lock that has run out starts a fresh count.
        failures = (lockedUntil != 0 ? 0 : failures) + 1;
        lockedUntil = failures >= kMaxFailures ? now + kLockSeconds : 0;
        sql::Stmt st(rq.db,
                     "INSERT INTO login_failure (UserKey, Terminal, Failures, LockedUntil) VALUES (:u, :t, :f, :l) "
                     "ON CONFLICT (UserKey, Terminal) DO UPDATE SET Failures = excluded.Failures, "
                     "LockedUntil = excluded.LockedUntil");
        st.bind(":u", userId).bind(":t", terminal).bind(":f", failures).bind(":l", lockedUntil);
        st.step();
    }
    return Response::json(refusal());
}

const service::Registration reg(service::Area::Shop, "Login.php", login);
// The first refusal of an unknown user should not be the slow one.
const service::StartupTask warmUp([] { (void)dummyHash(); });

}  // namespace
