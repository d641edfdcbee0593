// Login.php: sign-in against crypto_pwhash_str hashes, with lock-outs kept in
// the shop's database. The hash is checked between two short steps, never
// while holding the shop's lock: a sign-in costs ~70 ms of Argon2id.
//
// The request carries only the cloud, the user id and the password, so a
// terminal is the caller's address. Failures are counted three ways:
//  - per user and terminal: 5 lock that pair 60 s;
//  - per user, on terminals where that user never signed in: every 10 lock
//    such terminals, 60 s doubling up to an hour;
//  - per terminal, the same for users new to it: every 20.
// So moving between addresses buys few guesses, and a stranger can lock a
// user out only of terminals the user has not used, never out of their own.
//
// An unknown user costs the same hash check as a known one (against a dummy
// hash made at start with the same parameters), so the time of a refusal
// tells nothing about which user names exist.
#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>

#include <sodium.h>

#include "Passwords.h"
#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

constexpr long long kTerminalFailures = 5;
constexpr long long kTerminalLockSeconds = 60;
constexpr long long kUserFailures = 10;
constexpr long long kAddressFailures = 20;
constexpr long long kWideLockSeconds = 60;
constexpr long long kWideLockMaxSeconds = 3600;
constexpr long long kWideForgetSeconds = 86400;
const std::string kAny = "*";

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

nlohmann::ordered_json refusal() {
    // The same keys as a success, so the screen reads every key it knows; no
    // hint whether the user exists (the picture is never named on a refusal).
    return {{"STATUS", "01"},      {"ImageFileName", ""}, {"AccessReceipt", "N"}, {"AccessOrder", "N"},
            {"CancelReceipt", "N"}, {"AuthenCode", ""},    {"UserLevel", "0"},     {"StartUp", ""}};
}

struct Count {
    long long failures = 0;
    long long lockedUntil = 0;
};

Count readCount(sqlite3 *db, const std::string &user, const std::string &terminal) {
    Count c;
    sql::Stmt st(db, "SELECT Failures, LockedUntil FROM login_failure WHERE UserKey = :u AND Terminal = :t");
    st.bind(":u", user).bind(":t", terminal);
    if (st.step()) {
        c.failures = st.integer(0);
        c.lockedUntil = st.integer(1);
    }
    return c;
}

void writeCount(sqlite3 *db, const std::string &user, const std::string &terminal, const Count &c) {
    sql::Stmt st(db,
                 "INSERT INTO login_failure (UserKey, Terminal, Failures, LockedUntil) VALUES (:u, :t, :f, :l) "
                 "ON CONFLICT (UserKey, Terminal) DO UPDATE SET Failures = excluded.Failures, "
                 "LockedUntil = excluded.LockedUntil");
    st.bind(":u", user).bind(":t", terminal).bind(":f", c.failures).bind(":l", c.lockedUntil);
    st.step();
}

// Where an attempt stands, read inside one short step.
struct Standing {
    Count terminal, user, address;
    bool known = false;

    bool locked(long long now) const {
        return terminal.lockedUntil > now || (!known && (user.lockedUntil > now || address.lockedUntil > now));
    }
};

struct Attempt {
    std::string user, terminal, address;

    Standing read(sqlite3 *db) const {
        Standing s;
        s.terminal = readCount(db, user, terminal);
        s.user = readCount(db, user, kAny);
        s.address = readCount(db, kAny, address);
        s.known = !sql::queryText(db, "SELECT 1 FROM login_known WHERE UserKey = :u AND Terminal = :t",
                                  {{":u", user}, {":t", terminal}})
                       .empty();
        return s;
    }

    void recordFailure(sqlite3 *db, Standing s, long long now) const {
        // A lock that has run out starts a fresh count.
        s.terminal.failures = (s.terminal.lockedUntil != 0 ? 0 : s.terminal.failures) + 1;
        s.terminal.lockedUntil = s.terminal.failures >= kTerminalFailures ? now + kTerminalLockSeconds : 0;
        writeCount(db, user, terminal, s.terminal);
        if (s.known)
            return;
        writeCount(db, user, kAny, widened(s.user, kUserFailures, now));
        writeCount(db, kAny, address, widened(s.address, kAddressFailures, now));
    }

    void recordSuccess(sqlite3 *db, long long now) const {
        sql::exec(db, "DELETE FROM login_failure WHERE UserKey = :u AND Terminal = :t",
                  {{":u", user}, {":t", terminal}});
        sql::Stmt st(db,
                     "INSERT INTO login_known (UserKey, Terminal, LastSignIn) VALUES (:u, :t, :n) "
                     "ON CONFLICT (UserKey, Terminal) DO UPDATE SET LastSignIn = excluded.LastSignIn");
        st.bind(":u", user).bind(":t", terminal).bind(":n", now);
        st.step();
    }

    // Every `limit` failures lock again, each lock twice as long as the last.
    static Count widened(Count c, long long limit, long long now) {
        if (c.lockedUntil != 0 && now > c.lockedUntil + kWideForgetSeconds)
            c = Count{};
        ++c.failures;
        if (c.failures % limit == 0) {
            const long long shift = std::min<long long>(c.failures / limit - 1, 6);
            c.lockedUntil = now + std::min(kWideLockSeconds << shift, kWideLockMaxSeconds);
        }
        return c;
    }
};

Response login(const Request &rq) {
    Attempt attempt;
    attempt.user = rq.form.value("sUserID").substr(0, 128);
    attempt.address = rq.remoteAddr;
    attempt.terminal = rq.remoteAddr;
    const std::string password = rq.form.value("sPassword");

    Standing before;
    bool found = false;
    std::string hash;
    nlohmann::ordered_json ok;
    Response read = service::withCloud(rq, rq.cloudId, [&](Request &in) {
        before = attempt.read(in.db);
        sql::Stmt st(in.db,
                     "SELECT PasswordHash, ImageFileName, AccessReceipt, AccessOrder, CancelReceipt, GroupCode, "
                     "UserLevel, StartUp FROM app_user WHERE UserID = :u AND Status = 'A'");
        st.bind(":u", attempt.user);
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
        return Response::empty(200);
    });
    if (read.status != 200)
        return read;
    // A locked attempt is refused without the costly check; the lock is the
    // same for users who do not exist, so it tells nothing about them.
    if (before.locked(static_cast<long long>(std::time(nullptr))))
        return Response::json(refusal());

    const bool usable = found && hash.rfind("$argon2", 0) == 0;
    const bool match = service::verifyPassword(usable ? hash : dummyHash(), password) && usable && !password.empty();

    return service::withCloud(rq, rq.cloudId, [&](Request &in) {
        const long long now = static_cast<long long>(std::time(nullptr));
        // Read again: attempts running alongside may have locked it meanwhile.
        const Standing s = attempt.read(in.db);
        if (s.locked(now))
            return Response::json(refusal());
        if (match) {
            attempt.recordSuccess(in.db, now);
            return Response::json(ok);
        }
        attempt.recordFailure(in.db, s, now);
        return Response::json(refusal());
    });
}

const service::Registration reg(service::Area::Shop, "Login.php", login, service::Transaction::Own);
// The first refusal of an unknown user should not be the slow one.
const service::StartupTask warmUp([] { (void)dummyHash(); });

}  // namespace
