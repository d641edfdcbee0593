/*
 * Connects HTTP routes to handlers, SQL script files and pictures on disk. Routes with a body
 * share one path: makeRequest copies method, path, address and headers, readBody fills the form,
 * the files or the raw body, a Databases wrapper usually lends the connection put in rq.db, and
 * send copies the finished Response out. Picture routes skip all that and go to serveStatic. The
 * installed lambdas keep references to the script index, the databases and the raw route list, so
 * these must outlive the server and the list must not change afterwards.
 */
#include "Server.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <iostream>
#include <regex>
#include <sstream>

#include <httplib.h>

#include "Databases.h"
#include "HttpServer.h"
#include "ScriptRunner.h"
#include "handlers/Registry.h"

namespace fs = std::filesystem;

namespace service {

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for anything else, which formDecode uses to
// spot a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits on & and on the first = before decoding, so an encoded %26 or %3D stays part of its name
// or value. "a=1&&b=x=y&c" yields a with "1", b with "x=y" and c with an empty value; the empty
// piece is dropped, and repeated names are kept in order.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string &body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    // The last piece sets pos to size + 1, which ends the loop: "a=1" has size 3, so pos goes from
    // 0 to 4.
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
    // tolower is undefined for negative values, so bytes above 127 go in as unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

Request makeRequest(const httplib::Request &req) {
    Request rq;
    rq.method = req.method;
    rq.path = req.path;
    rq.remoteAddr = req.remote_addr;
    // When a header is repeated, the last one read replaces the others.
    for (const auto &[k, v] : req.headers)
        rq.headers[lower(k)] = v;
    return rq;
}

// Reads the body through the content reader with our own limits, so no
// compiled-in form limit refuses a long order and no body grows without
// bound: a url-encoded or JSON body, and the text parts of a multipart form
// together, at most kMaxFormBytes; a whole multipart body at most
// kMaxBodyBytes. Answers 0, or the status to refuse with.
int readBody(const httplib::Request &req, const httplib::Response &res, const httplib::ContentReader &reader,
             Request &rq) {
    bool over = false;
    bool ok;
    if (req.is_multipart_form_data()) {
        std::size_t total = 0, text = 0;
        std::optional<UploadedFile> part;
        // Stores the part collected so far: without a file name it becomes a form field, otherwise
        // an upload. The reset makes a second call harmless.
        const auto finish = [&] {
            if (!part)
                return;
            if (part->filename.empty())
                rq.form.fields.emplace_back(part->field, std::move(part->content));
            else
                rq.files.push_back(std::move(*part));
            part.reset();
        };
        ok = reader(
            [&](const httplib::MultipartFormData &header) {
                // A new header means the previous part has ended, so that one is stored first.
                finish();
                part = UploadedFile{header.name, header.filename, header.content_type, {}};
                return true;
            },
            [&](const char *data, size_t n) {
                // Counted before the append, so the piece that crosses a limit is not stored; a
                // total exactly at the limit passes.
                total += n;
                if (part && part->filename.empty())
                    text += n;
                if (!part || total > limits::kMaxBodyBytes || text > limits::kMaxFormBytes) {
                    // Data before any part header is malformed, not too long, and so ends as 400
                    // instead of 413.
                    over = part.has_value();
                    return false;
                }
                part->content.append(data, n);
                return true;
            });
        // The last part has no header after it to trigger this. After a failed read it may store a
        // cut-off part, which the callers drop together with the request.
        finish();
    } else {
        ok = reader([&](const char *data, size_t n) {
            if (rq.body.size() + n > limits::kMaxFormBytes) {
                over = true;
                return false;
            }
            rq.body.append(data, n);
            return true;
        });
        // Other types, such as JSON, stay only in rq.body; a url-encoded body is kept there too,
        // beside its parsed fields.
        if (ok && lower(req.get_header_value("Content-Type")).find("application/x-www-form-urlencoded") !=
                      std::string::npos)
            rq.form.fields = parseForm(rq.body);
    }
    if (ok)
        return 0;
    // What is left of a refused body is no next request.
    HttpServer::closeAfterReply();
    // The library may have refused the size itself and set 413; other read failures give 400.
    return over || res.status == 413 ? 413 : 400;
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
    // Set first, so that each early return below answers 404 whatever the reason.
    res.status = 404;
    // Dots are allowed for extensions, so this pattern alone would accept "." and ".."; the loop
    // refuses those separately.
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
    // canonical fails when the path does not exist, so a missing folder ends here as 404.
    fs::path realBase = fs::canonical(base, ec);
    if (ec)
        return;
    fs::path file = realBase;
    for (const auto &p : parts)
        file /= p;
    fs::path real = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec))
        return;
    // Compares whole path components, not characters: with base /d/Images, a file in /d/Images2
    // stops at Images2 and is refused although the text starts alike. The file is inside only when
    // the base has been used up.
    auto [b, r] = std::mismatch(realBase.begin(), realBase.end(), real.begin(), real.end());
    if (b != realBase.end())
        return;
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return;
    std::ostringstream data;
    data << in.rdbuf();
    // Unset, so a single range answers 206 with its part.
    res.status = -1;
    // The type follows the resolved file, so a symlink is typed by its target's extension.
    res.set_content(data.str(), contentTypeFor(real).c_str());
}

}  // namespace

// "%41+b" gives 4 * 16 + 1 = 65 for the escape, so the result is "A b". An incomplete or invalid
// escape such as "%4" or "%zz" is copied unchanged. Apply it once, after splitting: a second pass
// would decode plain data again.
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
            // Skips the two digits; the loop's own ++i passes the percent sign.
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
        // Common tail of raw routes with and without a body. The lambdas below capture it by
        // value, because this local is gone when requests arrive.
        auto run = [&route, &dbs](const httplib::Request &req, httplib::Response &res, Request &rq) {
            rq.dataDir = dbs.dataDir();
            // Match 0 is the whole path, so the captures start at 1.
            for (size_t i = 1; i < req.matches.size(); ++i)
                rq.pathParams.push_back(req.matches[i].str());
            send(res, dbs.withMaker([&](sqlite3 *db) {
                rq.db = db;
                return route.handler(rq);
            }));
        };
        auto withBody = [run](const httplib::Request &req, httplib::Response &res,
                              const httplib::ContentReader &reader) {
            Request rq = makeRequest(req);
            if (int refused = readBody(req, res, reader, rq)) {
                send(res, Response::empty(refused));
                return;
            }
            run(req, res, rq);
        };
        if (route.method == "GET") {
            svr.Get(route.pathRegex, [run](const httplib::Request &req, httplib::Response &res) {
                Request rq = makeRequest(req);
                run(req, res, rq);
            });
        } else if (route.method == "POST") {
            svr.Post(route.pathRegex, withBody);
        } else if (route.method == "PUT") {
            svr.Put(route.pathRegex, withBody);
        } else if (route.method == "DELETE") {
            svr.Delete(route.pathRegex, withBody);
        } else {
            // The route is skipped and start-up goes on.
            std::cerr << "raw route with unsupported method " << route.method << "\n";
        }
    }

    // A C++ handler is looked up first and hides a script file of the same name. There are then
    // three ways to run: an Own handler without a connection, a read-only script on a reader, and
    // everything else through withCloud.
    svr.Post(R"(/Restaurant/v01-01/Scripts/([A-Za-z0-9_]{1,80}\.php))",
             [&scripts, &dbs](const httplib::Request &req, httplib::Response &res,
                              const httplib::ContentReader &reader) {
                 // The body is read before any refusal: left unread, it would
                 // be taken for the next request on a kept-alive connection.
                 Request rq = makeRequest(req);
                 if (int refused = readBody(req, res, reader, rq)) {
                     send(res, Response::empty(refused));
                     return;
                 }
                 const std::string name = req.matches[1].str();
                 const NamedHandler *handler = findHandler(Area::Shop, name);
                 std::optional<fs::path> file;
                 if (!handler) {
                     // Past this block a null handler means that file holds a path; each *file
                     // below relies on it.
                     file = scripts.find(name);
                     if (!file) {
                         send(res, Response::empty(404));
                         return;
                     }
                 }
                 rq.dataDir = dbs.dataDir();
                 const std::string cloud = rq.form.value("sDBF");
                 rq.cloudId = cloud;
                 rq.cloudDir = dbs.cloudDir(cloud);
                 if (handler && handler->transaction == Transaction::Own) {
                     // An Own handler runs outside withCloud, so the cloud is checked here first,
                     // and rq.db stays null.
                     if (auto refused = dbs.refusal(cloud)) {
                         send(res, *refused);
                         return;
                     }
                     // An exception becomes an empty 500 here, and its text goes only to the error
                     // output.
                     try {
                         send(res, handler->handler(rq));
                     } catch (const std::exception &ex) {
                         std::cerr << "script failed: " << ex.what() << "\n";
                         send(res, Response::empty(500));
                     }
                     return;
                 }
                 if (!handler) {
                     // A script that only reads runs beside the others on a
                     // reader, never queueing behind the shop's writes.
                     auto read = dbs.withCloudReader(cloud, [&](sqlite3 *db) -> std::optional<Response> {
                         // Declining happens before the script has run, so withCloud below can run
                         // it from the start without repeating any statement.
                         if (!scriptOnlyReads(*file, db))
                             return std::nullopt;
                         rq.db = db;
                         return runScriptFile(*file, rq);
                     });
                     if (read) {
                         send(res, *read);
                         return;
                     }
                 }
                 // Reached by Held handlers and by scripts the reader declined.
                 send(res, dbs.withCloud(cloud, [&](sqlite3 *db) {
                     rq.db = db;
                     return handler ? handler->handler(rq) : runScriptFile(*file, rq);
                 }));
             });

    svr.Post(R"(/kxSec/Scripts/([A-Za-z0-9_]{1,80}\.php))",
             [&dbs](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
                 Request rq = makeRequest(req);
                 if (int refused = readBody(req, res, reader, rq)) {
                     send(res, Response::empty(refused));
                     return;
                 }
                 // Maker names have no script file to fall back on: without a registered handler
                 // the answer is 404.
                 const NamedHandler *handler = findHandler(Area::Maker, req.matches[1].str());
                 if (!handler) {
                     send(res, Response::empty(404));
                     return;
                 }
                 rq.dataDir = dbs.dataDir();
                 send(res, dbs.withMaker([&](sqlite3 *db) {
                     rq.db = db;
                     return handler->handler(rq);
                 }));
             });

    svr.Get(R"(/Restaurant/Data/([^/]+)/Images/(.+))", [&dbs](const httplib::Request &req, httplib::Response &res) {
        const std::string cloud = req.matches[1].str();
        // The name is checked before it becomes part of a path, since [^/]+ also matches "..". The
        // second capture may span folders; serveStatic checks it piece by piece.
        if (!Databases::validCloudName(cloud)) {
            res.status = 404;
            return;
        }
        serveStatic(dbs.cloudDir(cloud) / "Images", req.matches[2].str(), res);
    });

    svr.Get(R"(/Restaurant/System/Icons/(.+))", [&dbs](const httplib::Request &req, httplib::Response &res) {
        // No cloud name occurs in this path, so the segment checks in serveStatic are the only
        // ones needed.
        serveStatic(dbs.dataDir() / "System" / "Icons", req.matches[1].str(), res);
    });
}

}  // namespace service
