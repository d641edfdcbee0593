#include "HttpServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <optional>
#include <thread>
#include <vector>

namespace service {

namespace {

using Clock = std::chrono::steady_clock;

// Grows a worker per connection that finds none idle, up to a ceiling;
// connections past it wait in the queue.
class ElasticPool : public httplib::TaskQueue {
public:
    explicit ElasticPool(std::size_t max) : max_(max) {}
    ~ElasticPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (jobs_.size() > idle_ && threads_.size() < max_) {
            try {
                threads_.emplace_back([this] { work(); });
                return;
            } catch (const std::system_error &) {
                // No thread to be had: the connection waits for a worker.
            }
        }
        cv_.notify_one();
    }

    void shutdown() override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            stopping_ = true;
        }
        cv_.notify_all();
        for (auto &t : threads_)
            t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++idle_;
                cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (jobs_.empty())
                    return;  // stopping, nothing left
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

int msUntil(Clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 60000));
}

void addressOf(int fd, bool peer, std::string &ip, int &port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr *>(&addr), &len)
                        : getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    if (rc != 0)
        return;
    char host[NI_MAXHOST];
    char serv[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<sockaddr *>(&addr), len, host, sizeof host, serv, sizeof serv,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

// One connection's socket with a deadline and a byte budget per request:
// reads past either fail, so the request fails and the connection closes.
class ConnectionStream : public httplib::Stream {
public:
    explicit ConnectionStream(int fd) : fd_(fd) {}

    void beginRequest() {
        readStart_ = Clock::now();
        readDeadline_ = readStart_ + std::chrono::seconds(limits::kRequestSeconds);
        received_ = 0;
        writeDeadline_.reset();
        sent_ = 0;
        budget_ = limits::kMaxRequestBytes;
    }

    // Waits up to `ms` for the next request's first byte.
    bool waitForRequest(int ms) const {
        if (begin_ < end_)
            return true;
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }

    bool closing = false;

    // After a refused body: says we are done, then reads (a bounded amount,
    // briefly) what the client still sends, so closing does not reset the
    // connection under the refusal before the client has read it.
    void drain() {
        ::shutdown(fd_, SHUT_WR);
        const auto until = Clock::now() + std::chrono::seconds(1);
        std::size_t left = limits::kMaxRequestBytes;
        while (left > 0 && waitFor(POLLIN, msUntil(until))) {
            const ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            if (n <= 0)
                return;
            left -= std::min(left, std::size_t(n));
        }
    }

    bool is_readable() const override { return begin_ < end_ || waitFor(POLLIN, msUntil(readDeadline_)); }
    bool is_writable() const override { return waitFor(POLLOUT, msUntil(writeDeadline())); }

    ssize_t read(char *ptr, size_t size) override {
        // Past the budget or the deadline the request fails, and so does the
        // connection: a reply to a half-read request leaves no next request.
        if (budget_ == 0) {
            closing = true;
            return -1;
        }
        if (begin_ == end_) {
            if (!waitFor(POLLIN, msUntil(readDeadline_))) {
                closing = true;
                return -1;
            }
            const ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
            if (n <= 0)
                return n;
            begin_ = 0;
            end_ = std::size_t(n);
            received_ += std::size_t(n);
            readDeadline_ = paced(readStart_, limits::kRequestSeconds, received_);
        }
        const std::size_t n = std::min({size, end_ - begin_, budget_});
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        budget_ -= n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override {
        if (!writeDeadline_) {
            writeStart_ = Clock::now();
            writeDeadline_ = paced(writeStart_, limits::kReplySeconds, 0);
        }
        if (!waitFor(POLLOUT, msUntil(*writeDeadline_)))
            return -1;
        const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += std::size_t(n);
            writeDeadline_ = paced(writeStart_, limits::kReplySeconds, sent_);
        }
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { addressOf(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { addressOf(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    bool waitFor(short events, int ms) const {
        if (ms <= 0)
            return false;
        pollfd p{fd_, events, 0};
        return poll(&p, 1, ms) > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
    // The base time plus a second for every kMinBytesPerSecond moved.
    static Clock::time_point paced(Clock::time_point start, int seconds, std::size_t bytes) {
        return start + std::chrono::seconds(seconds) +
               std::chrono::milliseconds(bytes * 1000 / limits::kMinBytesPerSecond);
    }
    Clock::time_point writeDeadline() const {
        return writeDeadline_ ? *writeDeadline_ : Clock::now() + std::chrono::seconds(limits::kReplySeconds);
    }

    const int fd_;
    char buffer_[4096];
    std::size_t begin_ = 0, end_ = 0;
    std::size_t budget_ = 0;
    std::size_t received_ = 0, sent_ = 0;
    Clock::time_point readStart_ = Clock::now(), writeStart_ = Clock::now();
    Clock::time_point readDeadline_ = Clock::now();
    std::optional<Clock::time_point> writeDeadline_;
};

// A Content-Length beyond every body limit (digits only; anything else is
// left to the parser to refuse).
bool declaredTooLarge(const std::string &length) {
    if (length.empty() || length.size() > 18 || !std::all_of(length.begin(), length.end(), ::isdigit))
        return false;
    return std::stoull(length) > limits::kMaxBodyBytes;
}

thread_local ConnectionStream *tConnection = nullptr;
thread_local bool tMultiRange = false;
thread_local bool tTooLarge = false;

}  // namespace

HttpServer::HttpServer() {
    new_task_queue = [] { return new ElasticPool(limits::kMaxWorkers); };
    // Address reuse only: with the library's default SO_REUSEPORT a second
    // service started on the same port bound as well and took half the calls.
    set_socket_options([](socket_t sock) {
        int one = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    });
    set_keep_alive_timeout(limits::kKeepAliveSeconds);
    set_keep_alive_max_count(limits::kKeepAliveRequests);
    // Declared lengths are refused before routing (below), bodies by our readers.
    set_payload_max_length(std::numeric_limits<std::size_t>::max());
    // Each range is a copy of the reply: many ranges multiply it in memory.
    set_pre_routing_handler([](const httplib::Request &, httplib::Response &res) {
        if (tTooLarge) {
            // Refused before a byte of it is read.
            res.status = 413;
            closeAfterReply();
            return Server::HandlerResponse::Handled;
        }
        if (!tMultiRange)
            return Server::HandlerResponse::Unhandled;
        res.status = 416;
        return Server::HandlerResponse::Handled;
    });
}

void HttpServer::closeAfterReply() {
    if (tConnection)
        tConnection->closing = true;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    // Replies go out at once: with Nagle's algorithm every reply on a kept-alive
    // connection waited for the client's delayed acknowledgement (~40 ms a call).
    int one = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ConnectionStream stream(sock);
    tConnection = &stream;
    const std::function<void(httplib::Request &)> setup = [](httplib::Request &req) {
        tMultiRange = req.ranges.size() > 1;
        if (tMultiRange)
            req.ranges.clear();
        tTooLarge = declaredTooLarge(req.get_header_value("Content-Length"));
    };
    bool ok = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // Idle kept-alive connections go after the keep-alive time; a stop
        // is noticed within a tenth of a second.
        bool ready = false;
        const auto idleUntil = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < idleUntil)
            ready = stream.waitForRequest(std::min(100, msUntil(idleUntil)));
        if (!ready)
            break;
        stream.beginRequest();
        tMultiRange = false;
        tTooLarge = false;
        bool closed = false;
        ok = process_request(stream, left == 1, closed, setup);
        if (!ok || closed || stream.closing)
            break;
    }
    tConnection = nullptr;
    if (stream.closing)
        stream.drain();
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace service
