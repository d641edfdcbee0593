// The stand-in shop service under load on loopback: reads (the product list)
// and writes (document numbers) per second with p50/p99, at 1, 16 and 64
// clients on kept-alive connections, while 16 slow sockets trickle headers;
// then the same writes while 8 callers keep signing in.
//
// bench_service_load [seconds per row, default 5]
// Traffic goes only to the service this program starts on 127.0.0.1; every
// loop stops by itself after its row's time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QUrl>

#include "ServiceFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns a connected loopback socket that the caller must close, or -1 with nothing left open.
int connectTo(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    // Sends small requests at once; otherwise Nagle's algorithm could hold them back and its delay
    // would show up in the latencies.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A recv that waits 10 seconds fails, so a silent service turns into a failed call and not a
    // thread that never ends.
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// The body must already be percent-encoded, since only its byte count is worked out here. No
// Connection header is sent because HTTP/1.1 keeps the connection open by default.
std::string formPost(const std::string &script, const std::string &body) {
    return "POST /Restaurant/v01-01/Scripts/" + script + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A kept-alive client: one request at a time, reconnecting when the service
// closes the connection. Answers the status, 0 when no answer came.
class KeptClient {
public:
    explicit KeptClient(quint16 port) : port_(port) {}
    ~KeptClient() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The second attempt covers a kept connection that the service closed between two requests:
    // the first send or read fails, the socket is dropped and the request goes out again on a new
    // one. A failed connect gives up at once.
    int call(const std::string &request) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0 && (fd_ = connectTo(port_)) < 0)
                return 0;
            // MSG_NOSIGNAL makes a send to a closed connection return an error; without it SIGPIPE
            // would end the whole program. A partial send counts as a failure.
            if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
                const int status = readReply();
                if (status > 0)
                    return status;
            }
            ::close(fd_);
            fd_ = -1;
        }
        return 0;
    }

private:
    // Reads exactly one reply, headers and then body, so that the next call on this connection
    // starts at a clean boundary. Returns 0 when the connection ends or times out first.
    int readReply() {
        std::string in;
        char buf[16384];
        size_t headerEnd;
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                return 0;
            in.append(buf, size_t(n));
        }
        // The status follows the 9 characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
        const int status = std::atoi(in.c_str() + 9);
        size_t length = 0;
        std::string head = in.substr(0, headerEnd);
        // Header names are case-insensitive, so the search runs on a lower-case copy.
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto cl = head.find("content-length:");
        // 15 is the length of "content-length:", and strtoul skips the space after it. Without the
        // header the length stays 0 and no body is awaited.
        if (cl != std::string::npos)
            length = std::strtoul(head.c_str() + cl + 15, nullptr, 10);
        // The 4 is the blank line that ends the headers: with headerEnd 100 and length 50, reading
        // goes on until 154 bytes are in.
        while (in.size() < headerEnd + 4 + length) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0)
                return 0;
            in.append(buf, size_t(n));
        }
        // Closing now makes the next call connect afresh and saves it a failed first attempt.
        if (head.find("connection: close") != std::string::npos) {
            ::close(fd_);
            fd_ = -1;
        }
        return status;
    }

    quint16 port_;
    int fd_ = -1;
};

// Latencies are in milliseconds.
struct Row {
    double perSecond = 0, p50 = 0, p99 = 0;
    long failed = 0;
};

// Runs one thread and one connection per client, each sending its next request only after the last
// was answered. So the load follows the service's speed, and more clients means more requests in
// flight.
Row run(quint16 port, int clients, const std::string &request, double seconds) {
    // Each thread appends only to its own list and the lists are merged after the joins, so no
    // lock is needed.
    std::vector<std::vector<double>> lat(static_cast<size_t>(clients));
    std::atomic<long> failed{0};
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            KeptClient client(port);
            // Bounded by time and by count.
            for (int i = 0; i < 200000 && Clock::now() < until; ++i) {
                const auto t0 = Clock::now();
                if (client.call(request) != 200)
                    ++failed;
                // Failed calls are recorded too, so they count in the rate and the percentiles;
                // read those beside the failed column.
                lat[size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        });
    }
    for (auto &t : threads)
        t.join();
    std::vector<double> all;
    for (auto &l : lat)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Row r;
    r.failed = failed;
    if (!all.empty()) {
        r.perSecond = double(all.size()) / seconds;
        r.p50 = all[all.size() / 2];
        // With 150 samples this takes index 148 of the sorted list. The min keeps the index inside
        // the list.
        r.p99 = all[std::min(all.size() - 1, size_t(double(all.size()) * 0.99))];
    }
    return r;
}

// Sockets that send half a request and one more header line now and then,
// reopened when the service drops them, until told to stop.
class SlowSockets {
public:
    SlowSockets(quint16 port, int count) {
        thread_ = std::thread([this, port, count] {
            std::vector<int> fds(size_t(count), -1);
            // The blank line that would end the headers is never sent, so the service keeps
            // waiting for the rest of the request.
            const std::string start = "POST /Restaurant/v01-01/Scripts/GetDocNo.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
            for (int round = 0; round < 100000 && !stop_; ++round) {
                for (int &fd : fds) {
                    // The text is 11 bytes long. A send can still succeed just after the other
                    // side has closed, so a drop may be noticed a round later.
                    if (fd >= 0 && ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) != 11) {
                        ::close(fd);
                        fd = -1;
                        ++dropped_;
                    }
                    // Opens every socket in the first round, and in later rounds those just
                    // dropped or not yet connected.
                    if (fd < 0 && (fd = connectTo(port)) >= 0)
                        ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            for (int fd : fds)
                if (fd >= 0)
                    ::close(fd);
        });
    }
    ~SlowSockets() {
        // Must come before the join, or the thread would keep going through its rounds. It may
        // take half a second to notice.
        stop_ = true;
        thread_.join();
    }
    long dropped() const { return dropped_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> dropped_{0};
    std::thread thread_;
};

void print(const char *what, int clients, const Row &r) {
    std::printf("%-28s %7d %10.0f %9.2f %9.2f %8ld\n", what, clients, r.perSecond, r.p50, r.p99, r.failed);
    // Shows each row as soon as it is measured, even when the output goes to a pipe or file.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // At least one second; text that is not a number reads as 0 and so also gives 1.
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    // Sign-ins at the shop's own hash cost, as a real burst would cost.
    brontel::test::ServiceFixture::Options options;
    options.quickHashes = false;
    brontel::test::ServiceFixture service(options);
    if (!service.isRunning()) {
        std::fprintf(stderr, "service did not start: %s\n", qPrintable(service.errorText()));
        return 1;
    }
    const quint16 port = service.port();
    const std::string cloud = service.cloudId().toStdString();
    const std::string read = formPost("GetProductSearch.php", "sDBF=" + cloud + "&sProductTypeDesc=ALL&sSearch=");
    const std::string write = formPost("GetDocNo.php", "sDBF=" + cloud + "&sDocType=ODR");
    // Encoded because it goes into a form body, where characters such as & or + would change its
    // meaning.
    const std::string password = QUrl::toPercentEncoding(service.demoPassword()).toStdString();

    std::printf("%.0f s per row, 16 slow sockets trickling headers throughout\n\n", seconds);
    std::printf("%-28s %7s %10s %9s %9s %8s\n", "", "clients", "per s", "p50 ms", "p99 ms", "failed");
    {
        // Lives until the end of this block, so it loads every row and is stopped before the
        // service is.
        SlowSockets slow(port, 16);
        // Gives the slow sockets time to connect before the first row is measured.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (int clients : {1, 16, 64}) {
            print("reads (product list)", clients, run(port, clients, read, seconds));
            print("writes (document number)", clients, run(port, clients, write, seconds));
        }
        // Sign-ins running beside the writes: 8 callers, right and wrong.
        std::atomic<bool> stop{false};
        std::vector<std::thread> signers;
        for (int i = 0; i < 8; ++i) {
            signers.emplace_back([&, i] {
                KeptClient client(port);
                const std::string user = i % 2 ? "cashier" : "waiter";
                // Callers 3 and 7, both cashier, send the wrong password; the other six send the
                // right one.
                const std::string pw = i % 4 == 3 ? std::string("wrong") : password;
                const std::string rq = formPost("Login.php", "sDBF=" + cloud + "&sUserID=" + user + "&sPassword=" + pw +
                                                                 "&sDeviceID=BENCH" + std::to_string(i));
                // Replies are ignored, as these callers are only background load and the table
                // shows the writes alone.
                for (int n = 0; n < 100000 && !stop; ++n)
                    client.call(rq);
            });
        }
        print("writes, 8 signing in", 16, run(port, 16, write, seconds));
        print("writes, 8 signing in", 64, run(port, 64, write, seconds));
        // Set only after both rows are measured; each caller finishes its current request before
        // it can be joined.
        stop = true;
        for (auto &t : signers)
            t.join();
        std::printf("\nslow sockets dropped by the service: %ld\n", slow.dropped());
    }
    return 0;
}
