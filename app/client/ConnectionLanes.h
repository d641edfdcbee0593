#pragma once
// The client's connections to the service. Every request goes out on a lane:
// a QNetworkAccessManager of its own that carries one request at a time, so
// each kept-alive connection has a single user and the client knows how long
// it has sat idle. A server closes a connection left idle (the shop's often
// after 5 s, the stand-in after 2 s); a request sent as it closes is lost, and
// a write is sent only once. So a lane keeps its connection for kFreshForMs
// after its last reply: a request within that time reuses it, and then the
// lane closes it on our side; the next request opens a new one.
//
// Qt's own cache expiry cannot do this: it counts from the last use of any
// connection to the host, so while one socket stays busy another opened for
// overlapping requests can sit idle for seconds and then carry a write.

#include <QObject>
#include <QString>
#include <QUrl>

#include <coroutine>
#include <deque>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace myAPI {

class ConnectionLanes : public QObject
{
public:
    // How long after its last reply a connection carries another request.
    // Well below the shortest idle time a server is expected to keep (1 s),
    // leaving room for the reply's way back and a busy event loop.
    static constexpr int kFreshForMs = 500;
    // Requests in flight at once (what Qt opens to one host); more wait.
    static constexpr int kMaxLanes = 6;

    struct Lane;

    // The calling thread's lanes, made on first use. They live with the
    // application (main thread) or until their thread finishes.
    static ConnectionLanes *forThisThread();

    // A free lane for a request to `url`, waiting while every lane is busy.
    // The connection it keeps, if any, goes to url's server and has been
    // idle less than kFreshForMs; `newConnection` closes any it keeps.
    QCoro::Task<Lane *> take(QUrl url, bool newConnection = false);
    QNetworkAccessManager *manager(const Lane *lane) const;
    // The lane's request ended; `kept`: its connection stays open for the next.
    void give(Lane *lane, bool kept);
    // Closes the connections of every idle lane.
    void dropKept();

    ~ConnectionLanes() override;

private:
    struct Wait;
    explicit ConnectionLanes(QObject *parent = nullptr);
    void closeConnection(Lane *lane);
    std::vector<std::unique_ptr<Lane>> m_lanes;
    // Requests waiting for a lane, first come first served. Each is woken
    // once, by a queued call: a signal awaited in a loop can be delivered
    // twice to one waiter, the second time to an awaiter already gone.
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace myAPI
