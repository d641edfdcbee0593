// Start-up: the time from process start to the app's first painted frame, its
// resident memory then and on the sign-in screen, beside a bare Qt Widgets
// window, run in turns in one run so both see the same machine. Each child starts fresh (its own preference folder).
// With QT_QPA_PLATFORM set, all run under that platform. Without it they run
// both offscreen (one 1024 x 768 screen, no GL driver) and on an X display
// through xcb, as on a till: this run's DISPLAY, or an Xvfb started here
// (1024 x 768, its own cookie) when there is none.
//
// Who runs first alternates from round to round, so use an even number.
//
//     bench_startup [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

struct Sample
{
    double windowMs = -1;   // first frame painted
    long windowKb = -1;     // resident then
    long rssKb = -1;        // settled (the app on its sign-in screen)
};

// Where the children show their windows.
struct Target
{
    QString label;
    QString platform;
    QProcessEnvironment extra;   // DISPLAY and XAUTHORITY for an X display
};

Sample runOnce(const QString &program, const Target &target)
{
    // The last child's exit settles first (its X server clean-up included):
    // a start right after one ran 40 ms slower, on whichever side came next.
    QThread::msleep(300);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), target.platform);
    for (const QString &key : target.extra.keys())
        env.insert(key, target.extra.value(key));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;*.info=false;*.warning=false"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    Sample s;
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted(10000))
        return s;
    while (p.state() != QProcess::NotRunning || p.canReadLine()) {
        if (!p.canReadLine() && !p.waitForReadyRead(30000))
            break;
        while (p.canReadLine()) {
            const QByteArray line = p.readLine().trimmed();
            if (line.startsWith("window ") && s.windowMs < 0) {
                s.windowMs = t.nsecsElapsed() / 1e6;
                s.windowKb = line.mid(7).toLong();
            }
            else if (line.startsWith("rss "))
                s.rssKb = line.mid(4).toLong();
        }
        if (s.rssKb >= 0)
            break;
    }
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    return s;
}

template <typename T>
T median(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? T() : v.at(v.size() / 2);
}

// An Xvfb of this run on the first free display from :90, readable only with
// the cookie it was started with; stopped with the run.
class OwnXvfb
{
public:
    bool start(const QString &folder)
    {
        QByteArray raw(16, Qt::Uninitialized);
        QRandomGenerator::system()->generate(raw.begin(), raw.end());
        const QString cookie = QString::fromLatin1(raw.toHex());
        m_auth = QDir(folder).filePath(QStringLiteral("Xauthority"));
        for (int n = 90; n < 140; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            const QString display = QStringLiteral(":%1").arg(n);
            QProcess xauth;
            xauth.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            xauth.setStandardErrorFile(QProcess::nullDevice());   // "file does not exist" as it makes it
            xauth.start(QStringLiteral("xauth"), {QStringLiteral("-f"), m_auth, QStringLiteral("add"), display,
                                                  QStringLiteral("."), cookie});
            if (!xauth.waitForFinished(10000) || xauth.exitStatus() != QProcess::NormalExit || xauth.exitCode() != 0)
                return false;
            // -displayfd 1: the server writes its display number once it takes clients.
            m_server.setStandardErrorFile(QProcess::nullDevice());
            m_server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                    QStringLiteral("tcp"), QStringLiteral("-auth"), m_auth,
                                                    QStringLiteral("-displayfd"), QStringLiteral("1")});
            if (!m_server.waitForStarted(5000))
                return false;
            while (!m_server.canReadLine() && m_server.state() == QProcess::Running)
                m_server.waitForReadyRead(10000);
            if (m_server.readLine().trimmed() == QByteArray::number(n)) {
                m_display = display;
                return true;
            }
            m_server.waitForFinished(2000);   // taken meanwhile: the next one
        }
        return false;
    }
    ~OwnXvfb()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished();
        }
    }
    QString display() const { return m_display; }
    QString authFile() const { return m_auth; }

private:
    QProcess m_server;
    QString m_display;
    QString m_auth;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = QDir(dir).filePath(QStringLiteral("startup_bare"));
    const QString brontel = QDir(dir).filePath(QStringLiteral("startup_app"));
    QTemporaryDir configDir;
    QList<Target> targets;
    OwnXvfb xvfb;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        targets << Target{platform, platform, {}};
    } else {
        QFile config(configDir.filePath(QStringLiteral("screen.json")));
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        config.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":false,"screens":[)"
                     R"({"name":"terminal","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})");
        config.close();
        targets << Target{QStringLiteral("offscreen"), QStringLiteral("offscreen:configfile=") + config.fileName(), {}};
        Target x{QString(), QStringLiteral("xcb"), {}};
        if (qEnvironmentVariableIsSet("DISPLAY")) {
            x.label = QStringLiteral("X ") + qEnvironmentVariable("DISPLAY");
        } else if (xvfb.start(configDir.path())) {
            x.label = QStringLiteral("Xvfb ") + xvfb.display();
            x.extra.insert(QStringLiteral("DISPLAY"), xvfb.display());
            x.extra.insert(QStringLiteral("XAUTHORITY"), xvfb.authFile());
        }
        if (x.label.isEmpty())
            std::fprintf(stderr, "no X display and no Xvfb: offscreen only\n");
        else
            targets << x;
    }

    struct Figures
    {
        QList<double> bareMs, appMs;
        QList<long> bareKb, appKb;
        QList<long> bareFirstKb, appFirstKb;
    };
    QList<Figures> figures(targets.size());
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < targets.size(); ++k) {
            // Who goes first changes every round, and so does the targets'
            // order: a run right after another (warm caches, a busy CPU's
            // clock) would otherwise always favour one side.
            const int t = i % 2 ? targets.size() - 1 - k : k;
            Sample a, b;
            if (i % 2) {
                a = runOnce(brontel, targets.at(t));
                b = runOnce(bare, targets.at(t));
            } else {
                b = runOnce(bare, targets.at(t));
                a = runOnce(brontel, targets.at(t));
            }
            if (b.windowMs < 0 || a.windowMs < 0 || b.rssKb < 0 || a.rssKb < 0) {
                std::fprintf(stderr, "round %d, %s: a child did not report (bare %.1f ms %ld kB, app %.1f ms %ld kB)\n",
                             i + 1, qPrintable(targets.at(t).label), b.windowMs, b.rssKb, a.windowMs, a.rssKb);
                return 1;
            }
            std::fprintf(stderr, "round %d, %s, %s first: bare %.1f ms, app %.1f ms\n", i + 1, qPrintable(targets.at(t).label),
                         i % 2 ? "app" : "bare", b.windowMs, a.windowMs);
            Figures &f = figures[t];
            f.bareMs << b.windowMs;
            f.appMs << a.windowMs;
            f.bareKb << b.rssKb;
            f.appKb << a.rssKb;
            f.bareFirstKb << b.windowKb;
            f.appFirstKb << a.windowKb;
        }
    }
    // One line: a label, then one column per target.
    auto row = [&](const char *label, auto cell) {
        QString line = QString::fromLatin1(label).leftJustified(44);
        for (const Figures &f : figures)
            line += cell(f).leftJustified(24);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        std::printf("%s\n", qPrintable(line));
    };
    std::printf("%s", qPrintable(QStringLiteral("first painted frame (median of %1 runs)").arg(rounds).leftJustified(44)));
    for (const Target &t : targets)
        std::printf("%s", qPrintable(t.label.leftJustified(24)));
    std::printf("\n");
    row("  bare Qt Widgets window", [](const Figures &f) { return QString::asprintf("%7.1f ms", median(f.bareMs)); });
    row("  Brontel", [](const Figures &f) {
        return QString::asprintf("%7.1f ms (%.2fx)", median(f.appMs), median(f.appMs) / median(f.bareMs));
    });
    std::printf("resident memory at the first frame (median)\n");
    row("  bare Qt Widgets window", [](const Figures &f) { return QString::asprintf("%7.1f MB", median(f.bareFirstKb) / 1024.0); });
    row("  Brontel", [](const Figures &f) { return QString::asprintf("%7.1f MB", median(f.appFirstKb) / 1024.0); });
    std::printf("resident memory settled (median; app on sign-in)\n");
    row("  bare Qt Widgets window", [](const Figures &f) { return QString::asprintf("%7.1f MB", median(f.bareKb) / 1024.0); });
    row("  Brontel", [](const Figures &f) { return QString::asprintf("%7.1f MB", median(f.appKb) / 1024.0); });
    return 0;
}
