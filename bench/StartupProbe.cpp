#include "StartupProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace startupProbe {

namespace {

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Probe : public QObject
{
public:
    explicit Probe(std::function<bool()> ready) : m_ready(std::move(ready)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A window's own paint comes first in its frame; the children's
        // paints and the flush to the screen follow in the same turn of the
        // event loop, so a call queued now runs once the frame is out (and
        // before anything the app queues from the same paint).
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            m_seen = true;
            QMetaObject::invokeMethod(this, [this] { painted(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void painted()
    {
        std::printf("window %ld\n", residentKb());
        std::fflush(stdout);
        // For profiling the start alone: stop at the first frame.
        if (qEnvironmentVariableIsSet("BRONTEL_PROBE_STOP_AT_WINDOW"))
            std::_Exit(0);
        QTimer::singleShot(0, this, [this] { waitForReady(); });
    }

    void waitForReady()
    {
        if (m_ready && !m_ready()) {
            QTimer::singleShot(10, this, [this] { waitForReady(); });
            return;
        }
        // Painted and settled, as a user would see it.
        QTimer::singleShot(300, this, [] {
            std::printf("rss %ld\n", residentKb());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

    std::function<bool()> m_ready;
    bool m_seen = false;
};

} // namespace

void watch(std::function<bool()> ready)
{
    qApp->installEventFilter(new Probe(std::move(ready)));
}

} // namespace startupProbe
