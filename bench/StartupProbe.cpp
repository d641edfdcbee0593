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
        if (m_seen)
            return false;
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            m_painting = true;
            return false;
        }
        // A window paints its frame and flushes it while it handles an
        // expose or an update request: let it, then report at once, before
        // anything queued meanwhile runs (what the app left for after its
        // first frame).
        if (!m_inWindowEvent && o->isWindowType()
            && (e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest)) {
            m_inWindowEvent = true;
            m_painting = false;
            o->event(e);
            m_inWindowEvent = false;
            if (m_painting) {
                m_seen = true;
                painted();
            }
            return true;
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
    bool m_inWindowEvent = false;
    bool m_painting = false;
};

} // namespace

void watch(std::function<bool()> ready)
{
    qApp->installEventFilter(new Probe(std::move(ready)));
}

} // namespace startupProbe
