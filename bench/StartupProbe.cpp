#include "StartupProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        if (!m_seen && e->type() == QEvent::Expose && o->isWindowType()) {
            // The window paints its frame and flushes it to the screen while
            // it handles the expose: let it, then report.
            o->event(e);
            if (!static_cast<QWindow *>(o)->isExposed())
                return true;
            m_seen = true;
            std::printf("window %ld\n", residentKb());
            std::fflush(stdout);
            // For profiling the start alone: stop at the first frame.
            if (qEnvironmentVariableIsSet("BRONTEL_PROBE_STOP_AT_WINDOW"))
                std::_Exit(0);
            QTimer::singleShot(0, this, [this] { waitForReady(); });
            return true;
        }
        return false;
    }

private:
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
