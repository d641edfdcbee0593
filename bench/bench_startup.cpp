// Start-up: the app's first window and its resident memory on the sign-in
// screen, beside a bare Qt Widgets window, run in turns in one run so both
// see the same machine. Each child starts fresh (its own preference folder)
// under the platform of this run (offscreen with one 1024 x 768 screen when
// none is set).
//
//     bench_startup [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Sample
{
    double windowMs = -1;
    long rssKb = -1;
};

Sample runOnce(const QString &program, const QString &platform)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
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
            if (line == "window" && s.windowMs < 0)
                s.windowMs = t.nsecsElapsed() / 1e6;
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = QDir(dir).filePath(QStringLiteral("startup_bare"));
    const QString brontel = QDir(dir).filePath(QStringLiteral("startup_app"));
    // Both on the same screen: offscreen at 1024 x 768 unless this run has a platform.
    QTemporaryDir configDir;
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        QFile config(configDir.filePath(QStringLiteral("screen.json")));
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        config.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":false,"screens":[)"
                     R"({"name":"terminal","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})");
        config.close();
        platform = QStringLiteral("offscreen:configfile=") + config.fileName();
    }
    QList<double> bareMs, appMs;
    QList<long> bareKb, appKb;
    for (int i = 0; i < rounds; ++i) {
        const Sample b = runOnce(bare, platform);
        const Sample a = runOnce(brontel, platform);
        if (b.windowMs < 0 || a.windowMs < 0 || b.rssKb < 0 || a.rssKb < 0) {
            std::fprintf(stderr, "round %d: a child did not report (bare %.1f ms %ld kB, app %.1f ms %ld kB)\n", i + 1,
                         b.windowMs, b.rssKb, a.windowMs, a.rssKb);
            return 1;
        }
        bareMs << b.windowMs;
        appMs << a.windowMs;
        bareKb << b.rssKb;
        appKb << a.rssKb;
    }
    const double bm = median(bareMs), am = median(appMs);
    std::printf("first window (median of %d, from process start):\n", rounds);
    std::printf("  bare Qt Widgets window  %7.1f ms\n", bm);
    std::printf("  Brontel                 %7.1f ms  (%.2fx)\n", am, am / bm);
    std::printf("resident memory (median; the app on its sign-in screen):\n");
    std::printf("  bare Qt Widgets window  %7.1f MB\n", median(bareKb) / 1024.0);
    std::printf("  Brontel                 %7.1f MB\n", median(appKb) / 1024.0);
    return 0;
}
