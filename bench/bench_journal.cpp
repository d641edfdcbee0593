// What the save journal costs: a counter sale (coconut water and mango, two
// stock lines, paid in cash) saved as the app saves it, beside the very same
// calls posted plain, and those calls as bare journal steps; and a year of day totals (one clear and 366 days, the
// report's sequence) run through the journal, beside the same posts plain.
// Against the stand-in service on loopback, journaled and plain in turns.
// And sign-ins, accepted and refused, for the preference writes they make
// (the refused one waits for its count on disk).
//
//   bench_journal [sale|rebuild|both|signin] [rounds] [both|journaled|plain]
//   TMPDIR=/dev/shm BRONTEL_BENCH_TILL_DIR=/var/tmp bench_journal ...   (the stand-in off the disk)
//   BRONTEL_BENCH_SYNC_DELAY_MS=30 bench_journal ...   (each journal and preference sync 30 ms longer: a slow disk)
//   BRONTEL_BENCH_SYNC_ON_UI=1 bench_journal ...       (the syncs on the UI thread, as before)
//   BRONTEL_BENCH_PREFS_ON_UI=1 bench_journal ...      (only the preference writes there)
//   BRONTEL_BENCH_STALL_STACKS=8 bench_journal ...     (the UI thread's stack, every few ms of a wait
//                                                       longer than 8 ms, on standard error)
//
// Prints the milliseconds of each kind of run (median and mean) and the
// longest the event loop went without a turn during a run. The syncs
// to disk are counted from outside: bench/journal_syncs.sh runs one side
// at a time under strace.
#include "CallRunner.h"
#include "LocalResponder.h"
#include "SaleRows.h"
#include "ScreenTest.h"

#include "client/ApiCore.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "documents/SaveSequence.h"
#include "sale/CounterSaleReceipt.h"
#include "shell/AppSetting.h"
#include "shell/PreferenceStore.h"
#include "signin/LoginScreenState.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <functional>
#include <thread>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

using brontel::test::run;

// What the bench keeps of a sale run as steps: its calls, as a document's
// record keeps what a retry needs.
struct BenchSaleRecord {
    Q_GADGET
    Q_PROPERTY(QStringList calls MEMBER calls)
public:
    QStringList calls;
};

namespace {

// The longest the event loop went without a turn while the body ran: what
// a tap on the screen would have waited for at worst.
double g_longestStall = 0;
// The UI thread's own CPU time during that wait: near the wait itself when
// our code ran all along, near nothing when the thread was blocked or the
// system ran something else.
double g_longestStallCpu = 0;

struct Figures {
    QList<double> ms;
    QList<double> stalls;
    void add(double runMs)
    {
        ms << runMs;
        stalls << g_longestStall;
        // Each run's figures, so a lone long wait can be told from a steady one.
        std::fprintf(stderr, "run %lld: %.1f ms, longest wait %.1f ms (UI thread on the CPU %.1f ms of it)\n",
                     qlonglong(ms.size()), runMs, g_longestStall, g_longestStallCpu);
    }
    double worstStall() const { return stalls.isEmpty() ? 0 : *std::max_element(stalls.begin(), stalls.end()); }
    double longestStall() const
    {
        QList<double> v = stalls;
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v.at(v.size() / 2);
    }
    double median() const
    {
        QList<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v.at(v.size() / 2);
    }
    double mean() const
    {
        double sum = 0;
        for (double m : ms)
            sum += m;
        return ms.isEmpty() ? 0 : sum / ms.size();
    }
};

// Where the UI thread is while the event loop waits: a watcher thread
// signals it every few milliseconds of a wait longer than the threshold,
// and its handler keeps the stack; printed after the run.
namespace stalls {
constexpr int kDepth = 40;
constexpr int kSamples = 64;
struct Sample {
    long long atNs;
    int depth;
    void *frames[kDepth];
};
Sample g_samples[kSamples];
std::atomic<int> g_taken{0};
std::atomic<long long> g_lastBeatNs{0};
pthread_t g_ui;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void onSignal(int)
{
    const int i = g_taken.load();
    if (i >= kSamples)
        return;
    g_samples[i].atNs = nowNs() - g_lastBeatNs.load();
    g_samples[i].depth = backtrace(g_samples[i].frames, kDepth);
    g_taken.store(i + 1);
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int thresholdMs() { return qEnvironmentVariableIntValue("BRONTEL_BENCH_STALL_STACKS"); }

struct Watch {
    std::atomic<bool> stop{false};
    std::thread thread;
    Watch()
    {
        if (thresholdMs() <= 0)
            return;
        static bool installed = [] {
            void *warm[2];
            backtrace(warm, 2);   // loads the unwinder outside the handler
            struct sigaction sa = {};
            sa.sa_handler = onSignal;
            sa.sa_flags = SA_RESTART;
            sigaction(SIGPROF, &sa, nullptr);
            return true;
        }();
        Q_UNUSED(installed);
        g_ui = pthread_self();
        g_taken = 0;
        g_lastBeatNs = nowNs();
        thread = std::thread([this] {
            const long long threshold = thresholdMs() * 1000000LL;
            long long lastSample = 0;
            while (!stop.load()) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                const long long beat = g_lastBeatNs.load();
                const long long now = nowNs();
                if (now - beat > threshold && now - lastSample > 3000000LL) {
                    lastSample = now;
                    pthread_kill(g_ui, SIGPROF);
                }
            }
        });
    }
    ~Watch()
    {
        if (!thread.joinable())
            return;
        stop = true;
        thread.join();
        const int n = std::min(g_taken.load(), kSamples);
        for (int i = 0; i < n; ++i) {
            std::fprintf(stderr, "  stack %d, %.1f ms into a wait:\n", i, g_samples[i].atNs / 1e6);
            for (int f = 0; f < g_samples[i].depth; ++f) {
                Dl_info info{};
                void *pc = g_samples[i].frames[f];
                if (dladdr(pc, &info) && info.dli_fname)
                    std::fprintf(stderr, "    %s+%#lx %s\n", info.dli_fname,
                                 (unsigned long)((char *)pc - (char *)info.dli_fbase),
                                 info.dli_sname ? info.dli_sname : "");
                else
                    std::fprintf(stderr, "    %p\n", pc);
            }
        }
    }
};
} // namespace stalls

double timed(const std::function<void()> &body)
{
    stalls::Watch watch;
    double longest = 0;
    double longestCpu = 0;
    long long beatNs = stalls::nowNs();
    double cpuAtBeat = stalls::threadCpuMs();
    stalls::g_lastBeatNs = beatNs;
    auto beat = [&] {
        const long long now = stalls::nowNs();
        const double cpu = stalls::threadCpuMs();
        if ((now - beatNs) / 1e6 > longest) {
            longest = (now - beatNs) / 1e6;
            longestCpu = cpu - cpuAtBeat;
        }
        beatNs = now;
        cpuAtBeat = cpu;
        stalls::g_lastBeatNs = now;
    };
    // A tick every millisecond (not a busy loop, which would cost both sides
    // CPU); a wait shows as the gap between two ticks.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, beat);
    const long long started = beatNs;
    ticker.start();
    body();
    ticker.stop();
    beat();   // the gap since the last tick counts too
    g_longestStall = longest;
    g_longestStallCpu = longestCpu;
    return (stalls::nowNs() - started) / 1e6;
}

struct Call {
    QString script;
    myAPI::Fields fields;
};

// A form body back into its fields, sDBF (which post() puts first) left out.
myAPI::Fields fieldsOf(const QByteArray &body)
{
    myAPI::Fields out;
    for (const QByteArray &part : body.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        const QString name = QUrl::fromPercentEncoding(part.left(eq));
        const QString value = QUrl::fromPercentEncoding(eq < 0 ? QByteArray() : part.mid(eq + 1));
        if (name != QLatin1String("sDBF"))
            out.append({name, value});
    }
    return out;
}

QCoro::Task<int> postPlain(QList<Call> calls)
{
    int refused = 0;
    for (const Call &c : calls) {
        const myAPI::Reply r = co_await myAPI::post(c.script, c.fields);
        if (!r.ok())
            ++refused;
    }
    co_return refused;
}

QCoro::Task<myAPI::WriteResult> postWritesPlain(QList<journal::Post> posts)
{
    for (const journal::Post &p : posts) {
        const myAPI::WriteResult r = co_await myAPI::postWrite(p.script, p.fields);
        if (!r.ok())
            co_return r;
    }
    co_return myAPI::WriteResult{};
}

class Bench
{
public:
    bool start()
    {
        m_env = std::make_unique<brontel::test::ScreenTest>();
        if (!m_env->isRunning() || !m_env->signInAs(QStringLiteral("owner"))) {
            std::fprintf(stderr, "service: %s\n", qPrintable(m_env->errorText()));
            return false;
        }
        m_env->useDevice(QStringLiteral("BENCHJ1"));
        prefs::set(prefs::PosID, QStringLiteral("01"));
        appSetting.posID = QStringLiteral("01");
        PreferenceStore s;
        s.set(prefs::ServiceCharge, QStringLiteral("0"));
        s.set(prefs::TaxType, QStringLiteral("N"));
        s.set(prefs::TaxRate, QStringLiteral("0"));
        PreferenceStore::flushNow();
        // The stand-in's database on the same disk as the journal: every
        // sync of the journal also writes out what the stand-in has just
        // written (ext4 orders data before its journal). With TMPDIR on a
        // tmpfs and BRONTEL_BENCH_TILL_DIR on the disk, the stand-in keeps
        // off it and the till's preferences and journal move there, as on
        // a till whose service is elsewhere.
        const QString tillDir = qEnvironmentVariable("BRONTEL_BENCH_TILL_DIR");
        if (!tillDir.isEmpty()) {
            m_till = std::make_unique<QTemporaryDir>(tillDir + QStringLiteral("/bench-till-XXXXXX"));
            const QString from = s.fileName();
            const QString to = m_till->path() + QStringLiteral("/") + QFileInfo(QFileInfo(from).path()).fileName()
                               + QStringLiteral("/") + QFileInfo(from).fileName();
            QDir().mkpath(QFileInfo(to).path());
            if (!m_till->isValid() || !QFile::copy(from, to)) {
                std::fprintf(stderr, "no till folder in %s\n", qPrintable(tillDir));
                return false;
            }
            PreferenceStore::useFolder(m_till->path());
            std::fprintf(stderr, "journal: %s\n", qPrintable(PreferenceStore().fileName()));
        }
        appSetting.loadSaleConfig();
        return true;
    }

    // The calls of one sale, as they reached the service.
    bool recordSale()
    {
        brontel::test::LocalResponder recorder;
        const brontel::test::ServiceFixture &svc = m_env->service();
        recorder.handler = [&svc](const brontel::test::Request &r) {
            const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: application/x-www-form-urlencoded\r\n"
                                       "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                       "Connection: close\r\n\r\n" + r.body;
            const brontel::test::HttpReply reply = svc.rawRequest(request, 30000);
            return qMakePair(reply.status == 0 ? 502 : reply.status, reply.body);
        };
        prefs::set(prefs::ServerName, recorder.base());
        myAPI::dropKeptConnections();
        const bool paid = saleOnce();
        prefs::set(prefs::ServerName, svc.baseUrl());
        myAPI::dropKeptConnections();
        if (!paid)
            return false;
        const QByteArray prefix = "/Restaurant/v01-01/Scripts/";
        for (const brontel::test::Request &r : recorder.requests) {
            if (!r.path.startsWith(prefix)) {
                std::fprintf(stderr, "a call outside the scripts: %s\n", r.path.constData());
                return false;
            }
            m_saleCalls.append({QString::fromUtf8(r.path.mid(prefix.size())), fieldsOf(r.body)});
        }
        return !m_saleCalls.isEmpty();
    }

    int saleCalls() const { return int(m_saleCalls.size()); }

    double saleJournaled()
    {
        resetService();
        bool paid = false;
        const double ms = timed([&] { paid = saleOnce(); });
        if (!paid)
            std::fprintf(stderr, "a journaled sale failed\n");
        return ms;
    }

    // The same calls, each a step of the journal (sent only once its
    // "begun" is on disk), after the calls are kept in the record as a
    // paid bill is: the journal's own cost, without the sale's logic.
    double saleAsSteps()
    {
        resetService();
        QList<journal::Step> steps;
        QStringList kept;
        for (const Call &c : std::as_const(m_saleCalls)) {
            journal::Step s;
            s.name = QStringLiteral("call/%1").arg(steps.size());
            s.write = [c]() { return myAPI::postWrite(c.script, c.fields); };
            steps << s;
            kept << c.script << QString::fromUtf8(myAPI::encodeForm(c.fields));
        }
        bool ok = false;
        const double ms = timed([&] {
            journal::SaveJournal j(QStringLiteral("BenchSale"), QString::number(++m_stepsRun));
            j.open(journal::Rule::Finish);
            j.put(BenchSaleRecord{kept});
            const auto r = run(journal::run(j, steps));
            ok = r.value && r.value->ok;
            j.forget();
        });
        if (!ok)
            std::fprintf(stderr, "the sale's calls as steps failed\n");
        return ms;
    }

    double salePlain()
    {
        resetService();
        int refused = 0;
        const double ms = timed([&] { refused = run(postPlain(m_saleCalls)).value.value_or(-1); });
        if (refused != 0)
            std::fprintf(stderr, "plain sale: %d calls not answered 200\n", refused);
        return ms;
    }

    double rebuildJournaled()
    {
        const QList<journal::Post> posts = yearPosts();
        bool ok = false;
        const double ms = timed([&] {
            const auto r = run(journal::runSequence(kTotalsKind, m_range, m_range, posts));
            ok = r.value && r.value->ok;
        });
        if (!ok)
            std::fprintf(stderr, "a journaled rebuild failed\n");
        return ms;
    }

    double rebuildPlain()
    {
        const QList<journal::Post> posts = yearPosts();
        bool ok = false;
        const double ms = timed([&] { ok = run(postWritesPlain(posts)).value.value_or(myAPI::WriteResult{}).ok(); });
        if (!ok)
            std::fprintf(stderr, "a plain rebuild failed\n");
        return ms;
    }

    int rebuildPosts() const { return int(yearPosts().size()); }

    // A sign-in as the app makes it, from the screen's start to signed in.
    double signIn()
    {
        bool ok = false;
        const double ms = timed([&] { ok = m_env->signInAs(QStringLiteral("owner")); });
        if (!ok)
            std::fprintf(stderr, "a sign-in failed: %s\n", qPrintable(m_env->errorText()));
        return ms;
    }

    // A wrong password: answered once its count is on disk.
    double refusedSignIn()
    {
        {
            PreferenceStore s;
            s.set(prefs::failedAttempts, 0);
            s.set(prefs::lockUntilMillis, qint64(0));
        }
        PreferenceStore::flushNow();
        LoginScreenState state;
        state.termsAccepted = true;
        state.serverName = m_env->service().baseUrl();
        state.cloudID = m_env->service().cloudId();
        bool answered = false;
        const double ms = timed([&] {
            answered = run(state.fetchLogin(QStringLiteral("owner"), QStringLiteral("wrong"))).done;
        });
        if (!answered || state.lockOut.count() != 1)
            std::fprintf(stderr, "a refused sign-in did not count\n");
        return ms;
    }

private:
    bool saleOnce()
    {
        CounterSaleReceipt sale;
        const auto paid = run(sale.savePOS(brontel::test::plainCounterSale(
                                               {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
                                                brontel::test::cartRow("7", QStringLiteral("Mango"), "1", "40")},
                                               QStringLiteral("100.0"), QStringLiteral("POS"), QStringLiteral("BENCHJ1")),
                                           brontel::test::cashPayment(QStringLiteral("100.0"))));
        return paid.value.value_or(false);
    }

    // What a sale left on the service goes, so every run meets the same
    // tables; the receipt dialog's close (the table's reset) is no part of
    // the save, its record goes too.
    void resetService()
    {
        for (const QString &k : journal::SaveJournal::unfinished(CounterSaleReceipt::kResetKind))
            journal::SaveJournal(CounterSaleReceipt::kResetKind, k).forget();
        for (const char *table : {"bill_header", "bill_detail", "bill_payment", "order_header", "order_detail",
                                  "order_kds", "stock_header", "stock_detail", "stock_onhand"})
            m_env->service().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // The report's sequence for a leap year: its clear, then each day.
    QList<journal::Post> yearPosts() const
    {
        const QDate first(2024, 1, 1);
        QList<journal::Post> posts;
        posts << journal::Post{QStringLiteral("DeleteDailySaleAccumulate.php"),
                               {{QStringLiteral("sDateFrom"), QStringLiteral("2024-01-01")},
                                {QStringLiteral("sDateTo"), QStringLiteral("2024-12-31")}}};
        for (QDate d = first; d.year() == 2024; d = d.addDays(1))
            posts << journal::Post{QStringLiteral("GenDailySaleAccumulate.php"),
                                   {{QStringLiteral("sDate"), d.toString(Qt::ISODate)},
                                    {QStringLiteral("sSale"), QString::number(1000 + d.dayOfYear())},
                                    {QStringLiteral("sCost"), QString::number(400 + d.dayOfYear())}}};
        return posts;
    }

    const QString kTotalsKind = QStringLiteral("DailyTotals");
    const QString m_range = QStringLiteral("2024-01-01 - 2024-12-31");
    std::unique_ptr<brontel::test::ScreenTest> m_env;
    std::unique_ptr<QTemporaryDir> m_till;
    QList<Call> m_saleCalls;
    int m_stepsRun = 0;
};

// The ratio of each round's journaled run to the plain run beside it: a
// machine whose disk or CPU is shared drifts between rounds, and a pair run
// back to back meets about the same load.
double pairedRatio(const Figures &journaled, const Figures &plain)
{
    QList<double> ratios;
    for (qsizetype i = 0; i < std::min(journaled.ms.size(), plain.ms.size()); ++i)
        ratios << journaled.ms.at(i) / plain.ms.at(i);
    std::sort(ratios.begin(), ratios.end());
    return ratios.isEmpty() ? 0 : ratios.at(ratios.size() / 2);
}

void report(const char *what, int posts, const Figures &journaled, const Figures &plain)
{
    if (!journaled.ms.isEmpty() && !plain.ms.isEmpty()) {
        std::printf("%s (%d calls): journaled %.1f ms, plain %.1f ms per run (median of %lld; means %.1f / %.1f): "
                    "%.2fx; median of the rounds' ratios %.2fx\n",
                    what, posts, journaled.median(), plain.median(), qlonglong(journaled.ms.size()), journaled.mean(),
                    plain.mean(), journaled.median() / plain.median(), pairedRatio(journaled, plain));
        std::printf("  longest the event loop waited during a run: median journaled %.1f ms, plain %.1f ms;"
                    " worst journaled %.1f ms, plain %.1f ms\n",
                    journaled.longestStall(), plain.longestStall(), journaled.worstStall(), plain.worstStall());
    } else {
        const Figures &one = journaled.ms.isEmpty() ? plain : journaled;
        std::printf("%s (%d calls): %s %.1f ms per run (median of %lld; mean %.1f)\n", what, posts,
                    journaled.ms.isEmpty() ? "plain" : "journaled", one.median(), qlonglong(one.ms.size()), one.mean());
    }
    std::fflush(stdout);
}

using Side = std::function<double()>;

// The two sides in turns, either of them left out when empty. Who goes
// first alternates, so neither side always meets a warm cache.
void inTurns(int rounds, const Side &first, Figures &firstFigures, const Side &second, Figures &secondFigures)
{
    for (int i = 0; i < rounds; ++i) {
        const bool swap = i % 2 == 1;
        for (int k = 0; k < 2; ++k) {
            const Side &side = (k == 0) != swap ? first : second;
            Figures &figures = (k == 0) != swap ? firstFigures : secondFigures;
            if (side)
                figures.add(side());
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client's console lines of every call would dominate the figures.
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1, QStringLiteral("both"));
    const int rounds = std::max(1, args.value(2, QStringLiteral("10")).toInt());
    const QString sides = args.value(3, QStringLiteral("both"));
    const bool journaled = sides != QLatin1String("plain");
    const bool plain = sides != QLatin1String("journaled");

    // A slow disk, and where the journal's syncs run.
    const int syncDelay = qEnvironmentVariableIntValue("BRONTEL_BENCH_SYNC_DELAY_MS");
    const bool syncOnUi = qEnvironmentVariableIntValue("BRONTEL_BENCH_SYNC_ON_UI") != 0;
    journal::store::setSyncDelayForBench(syncDelay, syncOnUi);
    const bool prefsOnUi = syncOnUi || qEnvironmentVariableIntValue("BRONTEL_BENCH_PREFS_ON_UI") != 0;
    PreferenceStore::setSyncDelayForBench(syncDelay, prefsOnUi);
    if (syncDelay > 0 || prefsOnUi)
        std::fprintf(stderr, "syncs %d ms longer each; the journal's on the %s, the preferences' on the %s\n",
                     syncDelay, syncOnUi ? "UI thread" : "worker thread", prefsOnUi ? "UI thread" : "worker thread");

    Bench bench;
    if (!bench.start())
        return 1;
    if (what == QLatin1String("signin")) {
        Figures accepted;
        Figures refused;
        inTurns(rounds, [&] { return bench.signIn(); }, accepted, [&] { return bench.refusedSignIn(); }, refused);
        for (const auto &[name, f] : {std::pair{"sign-in", &accepted}, std::pair{"refused sign-in", &refused}})
            std::printf("%s: %.1f ms per run (median of %lld); longest the event loop waited: median %.1f ms,"
                        " worst %.1f ms\n",
                        name, f->median(), qlonglong(f->ms.size()), f->longestStall(), f->worstStall());
        return 0;
    }
    if (what != QLatin1String("rebuild")) {
        if (!bench.recordSale()) {
            std::fprintf(stderr, "the sale could not be recorded\n");
            return 1;
        }
        Figures j;
        Figures p;
        inTurns(rounds, journaled ? Side([&] { return bench.saleJournaled(); }) : Side(), j,
                plain ? Side([&] { return bench.salePlain(); }) : Side(), p);
        report("counter sale", bench.saleCalls(), j, p);
        if (journaled && plain) {
            Figures steps;
            Figures again;
            inTurns(rounds, [&] { return bench.saleAsSteps(); }, steps, [&] { return bench.salePlain(); }, again);
            report("the sale's calls as journal steps", bench.saleCalls(), steps, again);
        }
    }
    if (what != QLatin1String("sale")) {
        Figures j;
        Figures p;
        inTurns(rounds, journaled ? Side([&] { return bench.rebuildJournaled(); }) : Side(), j,
                plain ? Side([&] { return bench.rebuildPlain(); }) : Side(), p);
        report("day-total rebuild", bench.rebuildPosts(), j, p);
    }
    return 0;
}

#include "bench_journal.moc"
