#pragma once
// The HTTP side of the service: cpp-httplib's server with our own connection
// loop, so a slow or hostile client holds a worker only briefly and never
// makes the service buffer more than a set amount.
//
//  - A request (line, headers and body) must arrive within kRequestSeconds of
//    its first byte, plus a second for every kMinBytesPerSecond it carries,
//    and may be at most kMaxRequestBytes; a reply must be taken at the same
//    pace from kReplySeconds. A slow link uploading a picture gets its time;
//    a socket trickling headers does not.
//  - Workers grow with the connections up to kMaxWorkers, so kept-alive
//    terminals and a few idle or slow sockets never starve a sale.
//  - A request with more than one byte range answers 416 before routing.
#include <cstddef>

#include <httplib.h>

namespace service {

namespace limits {
// Url-encoded and JSON bodies, and the text parts of a multipart form together.
inline constexpr std::size_t kMaxFormBytes = 1024 * 1024;
// Every body, multipart uploads included (a picture is at most 5 MB).
inline constexpr std::size_t kMaxBodyBytes = 6 * 1024 * 1024;
// Request line, headers and body.
inline constexpr std::size_t kMaxRequestBytes = kMaxBodyBytes + 64 * 1024;
inline constexpr int kRequestSeconds = 10;
inline constexpr int kReplySeconds = 30;
inline constexpr std::size_t kMinBytesPerSecond = 32 * 1024;
inline constexpr int kKeepAliveSeconds = 2;
inline constexpr std::size_t kKeepAliveRequests = 1000;
inline constexpr std::size_t kMaxWorkers = 256;
}  // namespace limits

class HttpServer : public httplib::Server {
public:
    HttpServer();

    // The connection of the calling worker is closed after its current reply
    // (a body refused half-read leaves bytes that are no next request).
    static void closeAfterReply();

private:
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace service
