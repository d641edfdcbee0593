#pragma once
// Scripts that need code are C++ handlers, registered by name from a static
// object in their own .cpp file under service/src/handlers/ (every .cpp there
// is compiled into brontel-service):
//
//     #include "handlers/Registry.h"
//     #include "Sql.h"
//     namespace {
//     service::Response getThing(const service::Request &rq) {
//         auto rows = service::sql::queryJson(rq.db,
//             "SELECT Code, Name FROM thing WHERE Code = :code",
//             {{":code", rq.form.value("sCode")}});
//         return service::Response::json(rows);
//     }
//     const service::Registration reg(service::Area::Shop, "GetThing.php", getThing);
//     }
//
// Areas:
//  - Shop:  POST /Restaurant/v01-01/Scripts/<Name>.php. sDBF is checked and the
//           cloud's database is open in `db`, inside one transaction.
//  - Maker: POST /kxSec/Scripts/<Name>.php. `db` is the maker's own database
//           (DIR/maker.sqlite, schema from service/schema/maker/*.sql), inside
//           one transaction; sDBF is not required and not checked.
//  - Raw:   any method on a path matched by a regular expression (registered
//           with registerRaw); `db` is the maker's database like Maker. The
//           regex captures are in `pathParams`. Use it for the payment gateway
//           stand-in and uploads under their own paths. A raw handler that
//           needs a cloud's database opens it with `openCloud`.
//
// The transaction commits when the handler returns a status below 400 and rolls
// back when it returns 400 or more or throws (a throw answers 500, empty body).
// Handlers never splice form text into SQL: bind it (Sql.h).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace service {

// The form fields in the order they were posted (url-encoded or multipart text parts).
struct Form {
    std::vector<std::pair<std::string, std::string>> fields;

    // The first field of that name, or nullptr.
    const std::string *find(const std::string &name) const;
    bool has(const std::string &name) const { return find(name) != nullptr; }
    // The first field of that name, or `fallback` when absent.
    std::string value(const std::string &name, const std::string &fallback = {}) const;
};

struct UploadedFile {
    std::string field;        // the form part's name
    std::string filename;     // as the client sent it: never use it as a path unchecked
    std::string contentType;
    std::string content;
};

struct Request {
    sqlite3 *db = nullptr;                 // open, inside this request's transaction
    Form form;
    std::vector<UploadedFile> files;       // multipart file parts
    std::string cloudId;                   // checked sDBF (Shop area only)
    std::filesystem::path cloudDir;        // DIR/<cloud> (Shop area only)
    std::filesystem::path dataDir;         // DIR
    std::string method;
    std::string path;
    std::string body;                      // raw body (JSON posts to raw routes)
    std::map<std::string, std::string> headers;  // names in lower case
    std::vector<std::string> pathParams;   // regex captures of a raw route
    std::string remoteAddr;

    // The header's value, or "" (name in any case).
    std::string header(const std::string &name) const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    static Response json(const nlohmann::ordered_json &value, int status = 200);
    static Response text(std::string body, int status = 200);
    // An empty reply with that status (refusals: the client gives its failure result).
    static Response empty(int status);
};

using Handler = std::function<Response(const Request &)>;

enum class Area { Shop, Maker };

// How a Shop handler meets its database.
enum class Transaction {
    Held,  // `db` open inside one transaction, holding the database's lock
    Own,   // `db` is null: the handler runs short steps through withCloud(), so
           // slow work (password hashing) never holds the shop's lock
};

struct Registration {
    // Registers `name` (e.g. "Login.php") under the area's path prefix.
    Registration(Area area, std::string name, Handler handler, Transaction transaction = Transaction::Held);
    // Registers a raw route: `method` ("GET", "POST", ...) and a regular
    // expression over the whole decoded path.
    Registration(std::string method, std::string pathRegex, Handler handler);
};

// Work a handler file wants done once at start, after libsodium is ready and
// before the service listens (e.g. precomputing a hash).
struct StartupTask {
    explicit StartupTask(std::function<void()> task);
};
void runStartupTasks();

// Lookup used by the server.
struct NamedHandler {
    Handler handler;
    Transaction transaction = Transaction::Held;
};
const NamedHandler *findHandler(Area area, const std::string &name);
struct RawRoute {
    std::string method;
    std::string pathRegex;
    Handler handler;
};
const std::vector<RawRoute> &rawRoutes();

// A raw handler that needs a cloud's database: checks the name, opens it and
// runs `fn` inside a transaction (committed when fn's status is below 400).
// Answers 400/404 with an empty body for a bad or unknown cloud.
Response withCloud(const Request &rq, const std::string &cloudId,
                   const std::function<Response(Request &)> &fn);

}  // namespace service
