/*
 * Keeps the process-wide tables of handlers, raw routes and startup tasks, and builds the requests
 * and replies handlers work with. Registration and StartupTask objects fill the tables as they are
 * constructed; findHandler, rawRoutes and runStartupTasks read them afterwards. The tables have no
 * lock, so registering must be over before threads look handlers up.
 */
#include "handlers/Registry.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "Databases.h"

namespace service {

namespace {
struct Tables {
    std::map<std::string, NamedHandler> shop;
    std::map<std::string, NamedHandler> maker;
    std::vector<RawRoute> raw;
    std::vector<std::function<void()>> startup;
};
// A function-local static is built on first use, so a registration in another source file works
// whatever order the static objects are initialised in.
Tables &tables() {
    static Tables t;  // built before main by the static registrations
    return t;
}
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

// The first field wins when a name is repeated. The pointer refers into fields and lasts only as
// long as that element does.
const std::string *Form::find(const std::string &name) const {
    for (const auto &[k, v] : fields)
        if (k == name)
            return &v;
    return nullptr;
}

// The fallback stands in only for an absent field; one sent empty yields the empty string.
std::string Form::value(const std::string &name, const std::string &fallback) const {
    const std::string *v = find(name);
    return v ? *v : fallback;
}

std::string Request::header(const std::string &name) const {
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

Response Response::json(const nlohmann::ordered_json &value, int status) {
    Response r;
    r.status = status;
    // Invalid UTF-8 from stored data is replaced rather than failing the reply.
    r.body = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return r;
}

Response Response::text(std::string body, int status) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

Response Response::empty(int status) {
    Response r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

Registration::Registration(Area area, std::string name, Handler handler, Transaction transaction) {
    auto &map = area == Area::Shop ? tables().shop : tables().maker;
    if (map.count(name))
        std::cerr << "handler registered twice: " << name << "\n";
    // A repeated name is only warned about: the later handler replaces the earlier one.
    map[std::move(name)] = {std::move(handler), transaction};
}

Registration::Registration(std::string method, std::string pathRegex, Handler handler) {
    tables().raw.push_back({std::move(method), std::move(pathRegex), std::move(handler)});
}

const NamedHandler *findHandler(Area area, const std::string &name) {
    const auto &map = area == Area::Shop ? tables().shop : tables().maker;
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

const std::vector<RawRoute> &rawRoutes() { return tables().raw; }

StartupTask::StartupTask(std::function<void()> task) { tables().startup.push_back(std::move(task)); }

void runStartupTasks() {
    for (const auto &task : tables().startup)
        task();
}

// The handler gets a copy of the request, so the caller's own db, cloudId and cloudDir stay as
// they were.
Response withCloud(const Request &rq, const std::string &cloudId, const std::function<Response(Request &)> &fn) {
    auto &dbs = databases();
    return dbs.withCloud(cloudId, [&](sqlite3 *db) {
        Request inner = rq;
        inner.db = db;
        inner.cloudId = cloudId;
        inner.cloudDir = dbs.cloudDir(cloudId);
        return fn(inner);
    });
}

}  // namespace service
