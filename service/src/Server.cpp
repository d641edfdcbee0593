#include "Server.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include <httplib.h>

#include "Databases.h"
#include "ScriptRunner.h"
#include "handlers/Registry.h"

namespace fs = std::filesystem;

namespace service {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string &body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t amp = body.find('&', pos);
        if (amp == std::string::npos)
            amp = body.size();
        std::string part = body.substr(pos, amp - pos);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                out.emplace_back(formDecode(part), std::string());
            else
                out.emplace_back(formDecode(part.substr(0, eq)), formDecode(part.substr(eq + 1)));
        }
        pos = amp + 1;
    }
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

Request makeRequest(const httplib::Request &req) {
    Request rq;
    rq.method = req.method;
    rq.path = req.path;
    rq.remoteAddr = req.remote_addr;
    for (const auto &[k, v] : req.headers)
        rq.headers[lower(k)] = v;
    if (req.is_multipart_form_data()) {
        for (const auto &[name, part] : req.files) {
            if (part.filename.empty())
                rq.form.fields.emplace_back(name, part.content);
            else
                rq.files.push_back({name, part.filename, part.content_type, part.content});
        }
    } else {
        rq.body = req.body;
        if (lower(req.get_header_value("Content-Type")).find("application/x-www-form-urlencoded") !=
            std::string::npos)
            rq.form.fields = parseForm(req.body);
    }
    return rq;
}

void send(httplib::Response &res, const Response &r) {
    res.status = r.status;
    res.set_content(r.body, r.contentType.c_str());
}

std::string contentTypeFor(const fs::path &p) {
    std::string ext = lower(p.extension().string());
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".png")
        return "image/png";
    if (ext == ".svg")
        return "image/svg+xml";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".webp")
        return "image/webp";
    return "application/octet-stream";
}

// Serves `rel` below `base` only: every segment plain, the resolved file
// (symlinks followed) still inside the resolved base.
void serveStatic(const fs::path &base, const std::string &rel, httplib::Response &res) {
    res.status = 404;
    static const std::regex segment("^[A-Za-z0-9_\\-. ()]{1,128}$");
    std::vector<std::string> parts;
    std::stringstream ss(rel);
    std::string seg;
    while (std::getline(ss, seg, '/')) {
        if (seg.empty() || seg == "." || seg == ".." || !std::regex_match(seg, segment))
            return;
        parts.push_back(seg);
    }
    if (parts.empty() || parts.size() > 4)
        return;
    std::error_code ec;
    fs::path realBase = fs::canonical(base, ec);
    if (ec)
        return;
    fs::path file = realBase;
    for (const auto &p : parts)
        file /= p;
    fs::path real = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec))
        return;
    auto [b, r] = std::mismatch(realBase.begin(), realBase.end(), real.begin(), real.end());
    if (b != realBase.end())
        return;
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return;
    std::ostringstream data;
    data << in.rdbuf();
    res.status = 200;
    res.set_content(data.str(), contentTypeFor(real).c_str());
}

}  // namespace

std::string formDecode(const std::string &s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 &&
                   hexValue(s[i + 2]) >= 0) {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void installRoutes(httplib::Server &svr, ScriptIndex &scripts) {
    auto &dbs = databases();

    // Raw routes first, so a handler may claim a path of its own.
    for (const auto &route : rawRoutes()) {
        auto fn = [&route, &dbs](const httplib::Request &req, httplib::Response &res) {
            Request rq = makeRequest(req);
            rq.dataDir = dbs.dataDir();
            for (size_t i = 1; i < req.matches.size(); ++i)
                rq.pathParams.push_back(req.matches[i].str());
            send(res, dbs.withMaker([&](sqlite3 *db) {
                rq.db = db;
                return route.handler(rq);
            }));
        };
        if (route.method == "GET")
            svr.Get(route.pathRegex, fn);
        else if (route.method == "POST")
            svr.Post(route.pathRegex, fn);
        else if (route.method == "PUT")
            svr.Put(route.pathRegex, fn);
        else if (route.method == "DELETE")
            svr.Delete(route.pathRegex, fn);
        else
            std::cerr << "raw route with unsupported method " << route.method << "\n";
    }

    svr.Post(R"(/Restaurant/v01-01/Scripts/([A-Za-z0-9_]{1,80}\.php))",
             [&scripts, &dbs](const httplib::Request &req, httplib::Response &res) {
                 const std::string name = req.matches[1].str();
                 const Handler *handler = findHandler(Area::Shop, name);
                 std::optional<fs::path> file;
                 if (!handler) {
                     file = scripts.find(name);
                     if (!file) {
                         send(res, Response::empty(404));
                         return;
                     }
                 }
                 Request rq = makeRequest(req);
                 rq.dataDir = dbs.dataDir();
                 const std::string cloud = rq.form.value("sDBF");
                 send(res, dbs.withCloud(cloud, [&](sqlite3 *db) {
                     rq.db = db;
                     rq.cloudId = cloud;
                     rq.cloudDir = dbs.cloudDir(cloud);
                     return handler ? (*handler)(rq) : runScriptFile(*file, rq);
                 }));
             });

    svr.Post(R"(/kxSec/Scripts/([A-Za-z0-9_]{1,80}\.php))",
             [&dbs](const httplib::Request &req, httplib::Response &res) {
                 const Handler *handler = findHandler(Area::Maker, req.matches[1].str());
                 if (!handler) {
                     send(res, Response::empty(404));
                     return;
                 }
                 Request rq = makeRequest(req);
                 rq.dataDir = dbs.dataDir();
                 send(res, dbs.withMaker([&](sqlite3 *db) {
                     rq.db = db;
                     return (*handler)(rq);
                 }));
             });

    svr.Get(R"(/Restaurant/Data/([^/]+)/Images/(.+))", [&dbs](const httplib::Request &req, httplib::Response &res) {
        const std::string cloud = req.matches[1].str();
        if (!Databases::validCloudName(cloud)) {
            res.status = 404;
            return;
        }
        serveStatic(dbs.cloudDir(cloud) / "Images", req.matches[2].str(), res);
    });

    svr.Get(R"(/Restaurant/System/Icons/(.+))", [&dbs](const httplib::Request &req, httplib::Response &res) {
        serveStatic(dbs.dataDir() / "System" / "Icons", req.matches[1].str(), res);
    });
}

}  // namespace service
