#include "ConnectionLanes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>
#include <QTimer>


namespace myAPI {

struct ConnectionLanes::Lane {
    QNetworkAccessManager *manager = nullptr;
    bool busy = false;
    QString origin;            // the server of its kept connection; "" keeps none
    QString asked;             // the server of the request it carries
    QElapsedTimer sinceReply;  // since the kept connection's last reply
    QTimer *closer = nullptr;  // closes the kept connection once it is no longer fresh
};

// Suspends a request until a lane is handed back; at the front when it
// waited before and lost its turn.
struct ConnectionLanes::Wait {
    ConnectionLanes *lanes;
    bool again;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h)
    {
        if (again)
            lanes->m_waiting.push_front(h);
        else
            lanes->m_waiting.push_back(h);
    }
    void await_resume() const noexcept {}
};

namespace {

QString originOf(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
           + QString::number(url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
}

// A network manager that has carried a request runs a thread of its own
// until it is deleted. Children of the application are deleted only after
// the application object is gone, and that thread, still delivering events,
// could then read the cleared application pointer and crash the exit. Post
// routines run while the application still stands.
void stopNetworkBeforeTheApp(QCoreApplication *app)
{
    static QPointer<QCoreApplication> stoppedFor;
    if (stoppedFor == app)
        return;
    stoppedFor = app;
    qAddPostRoutine([] {
        if (auto *a = QCoreApplication::instance())
            qDeleteAll(a->findChildren<QNetworkAccessManager *>());
    });
}

} // namespace

ConnectionLanes::ConnectionLanes(QObject *parent) : QObject(parent) {}

ConnectionLanes::~ConnectionLanes() = default;

ConnectionLanes *ConnectionLanes::forThisThread()
{
    thread_local QPointer<ConnectionLanes> lanes;
    if (!lanes) {
        auto *l = new ConnectionLanes;
        QThread *t = QThread::currentThread();
        auto *app = QCoreApplication::instance();
        if (app && app->thread() == t) {
            l->setParent(app);
            stopNetworkBeforeTheApp(app);
        } else
            QObject::connect(t, &QThread::finished, l, [l] { delete l; }, Qt::DirectConnection);
        lanes = l;
    }
    return lanes;
}

QCoro::Task<ConnectionLanes::Lane *> ConnectionLanes::take(QUrl url, bool newConnection)
{
    const QString origin = originOf(url);
    for (bool waited = false;; waited = true) {
        Lane *warm = nullptr;    // keeps a fresh connection to this server
        Lane *bare = nullptr;    // keeps none
        Lane *other = nullptr;   // keeps one that must be closed first
        for (const auto &lane : m_lanes) {
            Lane *l = lane.get();
            if (l->busy)
                continue;
            if (l->origin.isEmpty()) {
                if (!bare)
                    bare = l;
            } else if (!newConnection && l->origin == origin && l->sinceReply.isValid()
                       && l->sinceReply.elapsed() < kFreshForMs) {
                if (!warm || l->sinceReply.elapsed() < warm->sinceReply.elapsed())
                    warm = l;
            } else if (!other) {
                other = l;
            }
        }
        Lane *pick = warm ? warm : bare;
        if (!pick && int(m_lanes.size()) < kMaxLanes) {
            auto lane = std::make_unique<Lane>();
            lane->manager = new QNetworkAccessManager(this);
            lane->manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
            lane->closer = new QTimer(this);
            lane->closer->setSingleShot(true);
            Lane *l = lane.get();
            connect(lane->closer, &QTimer::timeout, this, [this, l] {
                if (!l->busy)
                    closeConnection(l);
            });
            m_lanes.push_back(std::move(lane));
            pick = l;
        }
        if (!pick && other) {
            closeConnection(other);
            pick = other;
        }
        if (pick) {
            pick->busy = true;
            pick->asked = origin;
            pick->closer->stop();
            co_return pick;
        }
        co_await Wait{this, waited};
    }
}

QNetworkAccessManager *ConnectionLanes::manager(const Lane *lane) const
{
    return lane ? lane->manager : nullptr;
}

void ConnectionLanes::give(Lane *lane, bool kept)
{
    lane->busy = false;
    lane->origin = lane->asked;
    if (kept) {
        lane->sinceReply.start();
        lane->closer->start(kFreshForMs);
    } else {
        // Whatever Qt still holds of a failed or closed connection goes too,
        // once the reply that ends here is gone; until then it is never reused.
        lane->sinceReply.invalidate();
        lane->closer->start(0);
    }
    if (!m_waiting.empty()) {
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        QMetaObject::invokeMethod(this, [next] { next.resume(); }, Qt::QueuedConnection);
    }
}

void ConnectionLanes::closeConnection(Lane *lane)
{
    lane->closer->stop();
    lane->manager->clearConnectionCache();
    lane->origin.clear();
    lane->sinceReply.invalidate();
}

void ConnectionLanes::dropKept()
{
    for (const auto &lane : m_lanes)
        if (!lane->busy)
            closeConnection(lane.get());
}

} // namespace myAPI
