// brontel-service --listen 127.0.0.1:8085 --data DIR [--seed-demo] [--root DIR] [--quick-hashes]
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include "Databases.h"
#include "Demo.h"
#include "HttpServer.h"
#include "Passwords.h"
#include "ScriptRunner.h"
#include "Server.h"

namespace fs = std::filesystem;

namespace {
// Brings the shop service up from its command line: the arguments are checked first, then SQLite,
// libsodium and the data folder are prepared, then the databases, optional demo data, scripts and
// routes are set up, and last the port is bound and served. Signals are blocked before the service
// objects exist, so that a single thread can wait for them and stop the server. Bad arguments end
// with code 2, a failed start with 1, and the end of listening with 0.
int usage() {
    std::cerr << "usage: brontel-service --listen HOST:PORT --data DIR [--seed-demo] [--root DIR] [--quick-hashes]\n"
                 "  --listen   address to serve (default 127.0.0.1:8085; port 0 picks a free one)\n"
                 "  --data     data folder: one database per cloud identifier, pictures\n"
                 "  --seed-demo  create the demo shop on first run\n"
                 "  --root     folder with schema/, scripts/ and demo/ (default: the source tree)\n"
                 "  --quick-hashes  password hashes at libsodium's least cost: for the tests'\n"
                 "             throw-away shops only, never for one that keeps real users\n";
    return 2;
}
}  // namespace

int main(int argc, char **argv) {
    std::string listen = "127.0.0.1:8085";
    fs::path data;
    fs::path root = BRONTEL_SERVICE_ROOT;
    bool seed = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                // A return here would only hand next() a value, so an option that ends the line
                // without one leaves the process directly.
                std::exit(usage());
            }
            return argv[++i];
        };
        if (a == "--listen")
            listen = next();
        else if (a == "--data")
            data = next();
        else if (a == "--root")
            root = next();
        else if (a == "--seed-demo")
            seed = true;
        else if (a == "--quick-hashes")
            service::useQuickHashes();
        else
            return usage();
    }
    if (data.empty())
        return usage();
    // The last colon splits host from port, so a host with colons of its own stays whole:
    // "::1:8085" gives "::1" and 8085.
    auto colon = listen.rfind(':');
    if (colon == std::string::npos)
        return usage();
    const std::string host = listen.substr(0, colon);
    int port = 0;
    try {
        port = std::stoi(listen.substr(colon + 1));
    } catch (...) {
        return usage();
    }
    if (port < 0 || port > 65535)
        return usage();

    // No global allocation statistics: their lock serialised every connection.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (sodium_init() < 0) {
        std::cerr << "libsodium failed to start\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(data, ec);
    // canonical() needs an existing path and resets ec, so the one check below also catches a
    // folder that could not be created.
    data = fs::canonical(data, ec);
    if (ec) {
        std::cerr << "cannot use data folder: " << ec.message() << "\n";
        return 1;
    }

    // Signals are taken by one thread (sigwait) that stops the server.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    // Threads started later inherit this mask. Without it SIGINT or SIGTERM could end the process
    // by default action before sigwait took it.
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; now only
    // that write fails.
    std::signal(SIGPIPE, SIG_IGN);

    service::Databases dbs(data, root);
    service::setDatabases(&dbs);
    if (seed) {
        try {
            service::seedDemo(dbs);
        } catch (const std::exception &e) {
            std::cerr << "demo seeding failed: " << e.what() << "\n";
            return 1;
        }
    }

    service::runStartupTasks();
    service::ScriptIndex scripts(root / "scripts");
    // Limits on slow clients, bodies and ranges live in HttpServer.
    service::HttpServer svr;
    service::installRoutes(svr, scripts);

    if (port == 0)
        port = svr.bind_to_any_port(host);
    else if (!svr.bind_to_port(host, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "cannot listen on " << listen << "\n";
        return 1;
    }
    std::cout << "listening " << host << ":" << port << std::endl;

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&sigs, &sig);
        while (!svr.is_running())  // stop() before the listener runs would be lost
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        svr.stop();
    });
    // Nothing wakes this thread without a signal, so a join could hang, and destroying it while
    // still joinable would terminate the process.
    stopper.detach();
    svr.listen_after_bind();
    return 0;
}
