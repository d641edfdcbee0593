// Where the journal lives on disk, against the real stand-in: what a till
// killed in the middle of a write would restart from (a document's steps, a
// sequence of posts), the journals an older
// version kept in the preference file, a journal that cannot be written, one
// found damaged, one held by another program, one whose sync failed once,
// the values a retry reads back after a restart, and no sync of it on the
// UI thread (in a save, at its creation, at its close).
#include "CallRunner.h"
#include "LocalResponder.h"
#include "SaleRows.h"
#include "ServiceFixture.h"

#include "client/CartApi.h"
#include "documents/JournalQuit.h"
#include "documents/JournalStore.h"
#include "documents/SaveJournal.h"
#include "documents/SaveSequence.h"
#include "shell/PreferenceStore.h"

#include <QDate>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace brontel::test;
using journal::ReadBack;
using journal::SaveJournal;
using journal::StepState;

// What these tests keep in a journal, typed as a document's record is.
struct OrderRecord {
    Q_GADGET
    Q_PROPERTY(QString orderNo MEMBER orderNo)
public:
    QString orderNo;
};

// An order's record as an older build kept it in the preferences.
struct TakenOverRecord {
    Q_GADGET
    Q_PROPERTY(QString orderNo MEMBER orderNo)
    Q_PROPERTY(QStringList tables MEMBER tables)
public:
    QString orderNo;
    QStringList tables;
};

struct DrawnRecord {
    Q_GADGET
    Q_PROPERTY(QString drawn MEMBER drawn)
public:
    QString drawn;
};

struct PayloadRecord {
    Q_GADGET
    Q_PROPERTY(QString payload MEMBER payload)
public:
    QString payload;
};

// One value of any type, as kept.
struct ValueRecord {
    Q_GADGET
    Q_PROPERTY(QVariant v MEMBER v)
public:
    QVariant v;
};

namespace {

const QString kKind = QStringLiteral("StoreOrder");

OrderHeaderModel storeHeaderOf(const QString &orderNo)
{
    return orderHeader(orderNo, QStringLiteral("T09"), QStringLiteral("90"));
}

OrderDetailModel storeLineOf(const QString &orderNo, int itemNo)
{
    return orderLine(orderNo, itemNo, QStringLiteral("1"), QStringLiteral("Tea"), QStringLiteral("1"),
                     QStringLiteral("45"));
}

QCoro::Task<ReadBack> headerListed(QString orderNo)
{
    myAPI::Fields f{{QStringLiteral("sTableNo"), QStringLiteral("T09")}};
    co_return co_await journal::rowListed(QStringLiteral("GetOrderHeaderTable.php"), f, QStringLiteral("OrderID"),
                                          orderNo, stored::Kind::Text);
}

QCoro::Task<ReadBack> lineListed(QString orderNo, QString itemNo)
{
    myAPI::Fields f{{QStringLiteral("sDocNo"), orderNo}};
    co_return co_await journal::rowListed(QStringLiteral("GetOrderDetail.php"), f, QStringLiteral("ItemNo"), itemNo,
                                          stored::Kind::Number);
}

struct Sent {
    QMap<QString, int> times;   // by step
    QByteArray diskAtKill;      // the journal on disk as the fatal write went out
    QStringList drawn;          // the numbers drawn, in order
};

// The step's write; at `killedAt` the till dies once that write has reached
// the service, before its reply: what was on disk is kept, the reply lost.
QCoro::Task<myAPI::WriteResult> sendOrDie(QString name, std::shared_ptr<Sent> sent, QString killedAt,
                                          std::function<QCoro::Task<myAPI::WriteResult>()> write)
{
    sent->times[name] += 1;
    const bool dies = name == killedAt && sent->diskAtKill.isEmpty();
    if (dies)
        sent->diskAtKill = journal::store::onDisk();
    const myAPI::WriteResult r = co_await write();
    if (dies)
        co_return myAPI::WriteResult::unreached(QStringLiteral("killed"), true);
    co_return r;
}

// A header and two lines, each read back; `ahead`: read back by their own
// keys, so the lines may be recorded begun with the header's commit.
QList<journal::Step> threeSteps(const QString &orderNo, const std::shared_ptr<Sent> &sent,
                                const QString &killedAt = QString(), bool ahead = false)
{
    QList<journal::Step> steps;
    journal::Step header;
    header.name = QStringLiteral("header");
    header.write = [orderNo, sent, killedAt]() {
        std::function<QCoro::Task<myAPI::WriteResult>()> w = [orderNo]() {
            return myAPI::addOrderHeader(storeHeaderOf(orderNo));
        };
        return sendOrDie(QStringLiteral("header"), sent, killedAt, w);
    };
    header.readBack = [orderNo]() { return headerListed(orderNo); };
    header.exactReadBack = ahead;
    steps << header;
    for (int item = 1; item <= 2; ++item) {
        journal::Step line;
        line.name = QStringLiteral("line/%1").arg(item);
        const QString name = line.name;
        line.write = [orderNo, item, name, sent, killedAt]() {
            std::function<QCoro::Task<myAPI::WriteResult>()> w = [orderNo, item]() {
                return myAPI::addOrderDetail(storeLineOf(orderNo, item));
            };
            return sendOrDie(name, sent, killedAt, w);
        };
        line.readBack = [orderNo, item]() { return lineListed(orderNo, QString::number(item)); };
        line.exactReadBack = ahead;
        steps << line;
    }
    return steps;
}

QCoro::Task<QString> drawNumber(std::shared_ptr<Sent> sent, QString no)
{
    sent->drawn << no;
    co_return no;
}

// A step that waits for the disk (a header under a number of its own),
// then a number drawn and a header and line under it, read back by that
// number: the last two are recorded begun ahead, in the first step's
// commit, before the number is drawn.
QList<journal::Step> numberedSteps(SaveJournal j, const QString &leadNo, std::function<QString()> next,
                                   const std::shared_ptr<Sent> &sent, const QString &killedAt = QString())
{
    QList<journal::Step> steps = threeSteps(leadNo, sent, QString(), true).mid(0, 1);
    steps.first().name = QStringLiteral("lead");
    steps << journal::numberStep(QStringLiteral("number"), j, &DrawnRecord::drawn,
                                 [sent, next]() { return drawNumber(sent, next()); });
    journal::Step header;
    header.name = QStringLiteral("header");
    header.write = [j, sent, killedAt]() {
        std::function<QCoro::Task<myAPI::WriteResult>()> w = [j]() {
            return myAPI::addOrderHeader(storeHeaderOf(j.record<DrawnRecord>().drawn));
        };
        return sendOrDie(QStringLiteral("header"), sent, killedAt, w);
    };
    header.readBack = [j]() {
        const QString no = j.record<DrawnRecord>().drawn;
        return journal::drawnKeyListed(no, QStringLiteral("GetOrderHeaderTable.php"),
                                       {{QStringLiteral("sTableNo"), QStringLiteral("T09")}},
                                       QStringLiteral("OrderID"), no, stored::Kind::Text);
    };
    header.exactReadBack = true;
    steps << header;
    journal::Step line;
    line.name = QStringLiteral("line/1");
    line.write = [j, sent, killedAt]() {
        std::function<QCoro::Task<myAPI::WriteResult>()> w = [j]() {
            return myAPI::addOrderDetail(storeLineOf(j.record<DrawnRecord>().drawn, 1));
        };
        return sendOrDie(QStringLiteral("line/1"), sent, killedAt, w);
    };
    line.readBack = [j]() {
        const QString no = j.record<DrawnRecord>().drawn;
        return journal::drawnKeyListed(no, QStringLiteral("GetOrderDetail.php"), {{QStringLiteral("sDocNo"), no}},
                                       QStringLiteral("ItemNo"), QStringLiteral("1"), stored::Kind::Number);
    };
    line.exactReadBack = true;
    steps << line;
    return steps;
}

// Another program holding the journal: SQLite's write lock taken on the
// file, "held" said on its output, let go when its input says so or closes.
int holdJournal(const char *path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS other_program (x);"
                            " INSERT INTO other_program VALUES (1);",
                        nullptr, nullptr, nullptr)
               != SQLITE_OK) {
        std::fprintf(stderr, "cannot hold %s: %s\n", path, db ? sqlite3_errmsg(db) : "");
        return 1;
    }
    std::cout << "held" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}


// SQLite's own file layer with every sync of the journal's files recorded:
// which file and on which thread. Installed as the default for one test.
namespace syncwatch {

struct Sync {
    QString file;
    bool onUiThread;
};
std::mutex g_lock;
std::vector<Sync> g_syncs;
sqlite3_vfs *g_base = nullptr;
Qt::HANDLE g_uiThread = nullptr;

struct File {
    sqlite3_file file;
    QString *name;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
File *shim(sqlite3_file *f) { return reinterpret_cast<File *>(f); }

int xClose(sqlite3_file *f)
{
    const int rc = shim(f)->real()->pMethods->xClose(shim(f)->real());
    delete shim(f)->name;
    return rc;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return shim(f)->real()->pMethods->xRead(shim(f)->real(), b, n, o); }
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return shim(f)->real()->pMethods->xWrite(shim(f)->real(), b, n, o); }
int xTruncate(sqlite3_file *f, sqlite3_int64 n) { return shim(f)->real()->pMethods->xTruncate(shim(f)->real(), n); }
int xSync(sqlite3_file *f, int flags)
{
    {
        const std::lock_guard<std::mutex> held(g_lock);
        g_syncs.push_back({*shim(f)->name, QThread::currentThreadId() == g_uiThread});
    }
    return shim(f)->real()->pMethods->xSync(shim(f)->real(), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *n) { return shim(f)->real()->pMethods->xFileSize(shim(f)->real(), n); }
int xLock(sqlite3_file *f, int l) { return shim(f)->real()->pMethods->xLock(shim(f)->real(), l); }
int xUnlock(sqlite3_file *f, int l) { return shim(f)->real()->pMethods->xUnlock(shim(f)->real(), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return shim(f)->real()->pMethods->xCheckReservedLock(shim(f)->real(), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return shim(f)->real()->pMethods->xFileControl(shim(f)->real(), op, a); }
int xSectorSize(sqlite3_file *f) { return shim(f)->real()->pMethods->xSectorSize(shim(f)->real()); }
int xDeviceCharacteristics(sqlite3_file *f) { return shim(f)->real()->pMethods->xDeviceCharacteristics(shim(f)->real()); }
int xShmMap(sqlite3_file *f, int i, int sz, int extend, void volatile **p) { return shim(f)->real()->pMethods->xShmMap(shim(f)->real(), i, sz, extend, p); }
int xShmLock(sqlite3_file *f, int o, int n, int flags) { return shim(f)->real()->pMethods->xShmLock(shim(f)->real(), o, n, flags); }
void xShmBarrier(sqlite3_file *f) { shim(f)->real()->pMethods->xShmBarrier(shim(f)->real()); }
int xShmUnmap(sqlite3_file *f, int del) { return shim(f)->real()->pMethods->xShmUnmap(shim(f)->real(), del); }
// No memory-mapped reads: the journal does not ask for them.
int xFetch(sqlite3_file *, sqlite3_int64, int, void **p) { *p = nullptr; return SQLITE_OK; }
int xUnfetch(sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                     xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                     xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *s = shim(f);
    s->file.pMethods = nullptr;
    const int rc = g_base->xOpen(g_base, name, s->real(), flags, outFlags);
    if (s->real()->pMethods) {
        s->name = new QString(QString::fromUtf8(name ? name : ""));
        s->file.pMethods = &kMethods;
    }
    return rc;
}

sqlite3_vfs g_vfs;

// Every connection opened from here on syncs through the shim.
void install()
{
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = *g_base;
    g_vfs.zName = "syncwatch";
    g_vfs.szOsFile = int(sizeof(File)) + g_base->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.pAppData = nullptr;
    g_uiThread = QThread::currentThreadId();
    sqlite3_vfs_register(&g_vfs, 1);
}

void uninstall()
{
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_base, 1);
}

} // namespace syncwatch

// The system's own fsync and fdatasync, as every caller in this process
// reaches them (this program defines them, and its symbols come first):
// which file or folder was synced and on which thread, whoever asked
// (SQLite, the journal's worker, Qt). A sync of one file can be made to
// fail once, as a failing disk answers (EIO, nothing written).
namespace diskcalls {

struct Sync {
    QString path;
    bool onUiThread;
};
std::mutex g_lock;
bool g_watching = false;
std::vector<Sync> g_syncs;
QString g_failNext;   // a path whose next sync fails
Qt::HANDLE g_uiThread = nullptr;

QString pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? QString::fromLocal8Bit(target, n) : QString();
}

// false: this sync fails.
bool seen(int fd)
{
    const std::lock_guard<std::mutex> held(g_lock);
    if (!g_watching && g_failNext.isEmpty())
        return true;
    const QString path = pathOf(fd);
    if (g_watching)
        g_syncs.push_back({path, QThread::currentThreadId() == g_uiThread});
    if (!g_failNext.isEmpty() && path == g_failNext) {
        g_failNext.clear();
        return false;
    }
    return true;
}

template <class Call>
int sync(int fd, const char *name, Call *&real)
{
    if (!real)
        real = reinterpret_cast<Call *>(::dlsym(RTLD_NEXT, name));
    if (!seen(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

// Records every sync while it lives.
struct Watch {
    Watch()
    {
        const std::lock_guard<std::mutex> held(g_lock);
        g_uiThread = QThread::currentThreadId();
        g_syncs.clear();
        g_watching = true;
    }
    ~Watch()
    {
        const std::lock_guard<std::mutex> held(g_lock);
        g_watching = false;
        g_syncs.clear();
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    // The syncs since the last take.
    std::vector<Sync> take()
    {
        const std::lock_guard<std::mutex> held(g_lock);
        return std::exchange(g_syncs, {});
    }
};

void failNextSyncOf(const QString &path)
{
    const std::lock_guard<std::mutex> held(g_lock);
    g_failNext = path;
}

bool failurePending()
{
    const std::lock_guard<std::mutex> held(g_lock);
    return !g_failNext.isEmpty();
}

// A path as the system names an open file (links resolved), its folder
// existing.
QString systemPath(const QString &path)
{
    const QFileInfo info(path);
    return QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
}

int count(const std::vector<Sync> &syncs, const QString &path)
{
    return int(std::count_if(syncs.cbegin(), syncs.cend(), [&path](const Sync &s) { return s.path == path; }));
}

// The first sync of one of the journal's files (or its folder) made on the
// UI thread; "" when none.
QString onUiThread(const std::vector<Sync> &syncs, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    for (const Sync &s : syncs)
        if (s.onUiThread && (s.path.startsWith(file) || s.path == folder))
            return s.path;
    return QString();
}

} // namespace diskcalls
} // namespace

extern "C" {
using SyncCall = int(int);
SyncCall *g_realFsync = nullptr;
SyncCall *g_realFdatasync = nullptr;
int fsync(int fd) { return diskcalls::sync(fd, "fsync", g_realFsync); }
int fdatasync(int fd) { return diskcalls::sync(fd, "fdatasync", g_realFdatasync); }
}

Q_DECLARE_METATYPE(StepState)

class TestJournalStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_service;
    std::unique_ptr<PreferenceSandbox> m_prefs;
    int m_next = 0;

    QString newOrderNo() { return QStringLiteral("ODRS%1").arg(++m_next, 4, 10, QLatin1Char('0')); }

    int rows(const QString &table, const QString &orderNo) const
    {
        return m_service->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderID = ?1").arg(table), {orderNo})
            .toInt();
    }

    // The preferences of a till that ran an older version: its journals in
    // the SaveJournal group, names escaped as that version wrote them.
    static void writeOldJournal(const QString &opening)
    {
        PreferenceStore s;
        const QString base = QStringLiteral("StoreOrder/ODRS%2F0001/");
        s.setValue(prefs::SaveJournal, base + QStringLiteral("rule"), QStringLiteral("finish"));
        s.setValue(prefs::SaveJournal, base + QStringLiteral("opening"), opening);
        s.setValue(prefs::SaveJournal, base + QStringLiteral("steps/header"), QStringLiteral("done"));
        s.setValue(prefs::SaveJournal, base + QStringLiteral("steps/line%2F1"), QStringLiteral("begun"));
        s.setValue(prefs::SaveJournal, base + QStringLiteral("data/orderNo"), QStringLiteral("ODRS/0001"));
        s.setValue(prefs::SaveJournal, base + QStringLiteral("data/tables"),
                   QStringList{QStringLiteral("T09"), QStringLiteral("T10")});
        s.setValue(prefs::SaveJournal, QStringLiteral("Other/K1/rule"), QStringLiteral("undo"));
        PreferenceStore::flushNow();
    }

    // Told as the till's disk (its folder and free space are named where the
    // texts are loaded: the sale screen's test), every notice of the fault
    // the same.
    static bool namesTheDisk(const QString &told)
    {
        return told == journal::store::unwritableText() && told != qtTrId("client.ServiceNotReached");
    }

    // A till whose preferences are in `folder`, started anew.
    void useTill(const QString &folder)
    {
        PreferenceStore::useFolder(folder);
        m_prefs->pointAt(*m_service);
    }

    // A document an earlier save left unfinished, its header begun.
    static SaveJournal leftUnfinished()
    {
        SaveJournal left(kKind, QStringLiteral("left"));
        left.open(journal::Rule::Finish);
        left.put(OrderRecord{QStringLiteral("ODR-LEFT")});
        left.setState(QStringLiteral("header"), StepState::Begun);
        return left;
    }

    // The next save after the journal's disk failed: recorded and stored,
    // the notice gone, and nothing unfinished lost, on disk as a restart
    // finds it.
    void nextSaveStoredNothingLost(const QString &no, const std::shared_ptr<Sent> &sent, const SaveJournal &left)
    {
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Finish);
        AWAIT(r, journal::run(j, threeSteps(no, sent)));
        QVERIFY2(r.ok, qPrintable(r.step + QLatin1Char(' ') + r.result.detail));
        QCOMPARE(rows(QStringLiteral("order_header"), no), 1);
        QCOMPARE(rows(QStringLiteral("order_detail"), no), 2);
        j.forget();
        QVERIFY(journal::store::startNotices().isEmpty());
        journal::store::restartFrom(journal::store::onDisk());
        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{QStringLiteral("left")});
        QCOMPARE(left.state(QStringLiteral("header")), StepState::Begun);
        QCOMPARE(left.record<OrderRecord>().orderNo, QStringLiteral("ODR-LEFT"));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<StepState>();
        m_service = std::make_unique<ServiceFixture>();
        QVERIFY2(m_service->isRunning(), qPrintable(m_service->errorText()));
        m_prefs = std::make_unique<PreferenceSandbox>(*m_service);
    }

    void init() { useTill(m_prefs->path()); }

    void cleanup()
    {
        useTill(m_prefs->path());
        journal::store::clear();
    }

    // A till killed as a step's write goes out restarts from what was on
    // disk then: that step begun, every step before it done, the data put
    // before the run; nothing stored is sent again and the document ends
    // complete. Steps recorded ahead are on disk begun from the header's
    // commit on, whether they left or not; their read-backs tell which did.
    void killedAtEachWrite_data()
    {
        QTest::addColumn<QString>("killedAt");
        QTest::addColumn<QStringList>("doneBefore");
        QTest::addColumn<bool>("ahead");
        for (const bool ahead : {false, true}) {
            const char *how = ahead ? ", recorded ahead" : "";
            QTest::addRow("header%s", how) << "header" << QStringList{} << ahead;
            QTest::addRow("first line%s", how) << "line/1" << QStringList{QStringLiteral("header")} << ahead;
            QTest::addRow("second line%s", how)
                << "line/2" << QStringList{QStringLiteral("header"), QStringLiteral("line/1")} << ahead;
        }
    }

    void killedAtEachWrite()
    {
        QFETCH(QString, killedAt);
        QFETCH(QStringList, doneBefore);
        QFETCH(bool, ahead);
        const QString no = newOrderNo();
        auto sent = std::make_shared<Sent>();
        {
            SaveJournal j(kKind, no);
            j.open(journal::Rule::Finish);
            j.put(OrderRecord{no});
            AWAIT(r, journal::run(j, threeSteps(no, sent, killedAt, ahead)));
            QVERIFY(!r.ok);
            QCOMPARE(r.step, killedAt);
            if (ahead) {
                // The run stopped before the later lines: they are pending
                // again, as they never left.
                const QStringList names{QStringLiteral("header"), QStringLiteral("line/1"), QStringLiteral("line/2")};
                for (qsizetype i = names.indexOf(killedAt) + 1; i < names.size(); ++i)
                    QCOMPARE(j.state(names.at(i)), StepState::Pending);
            }
        }
        journal::store::restartFrom(sent->diskAtKill);
        SaveJournal again(kKind, no);
        QVERIFY(again.exists());
        QCOMPARE(again.record<OrderRecord>().orderNo, no);
        for (const QString &step : {QStringLiteral("header"), QStringLiteral("line/1"), QStringLiteral("line/2")}) {
            if (ahead) {
                // A done may still wait for its commit; nothing is pending.
                const StepState was = again.state(step);
                QVERIFY2(step == killedAt ? was == StepState::Begun
                                          : was == StepState::Begun || was == StepState::Done,
                         qPrintable(step));
                continue;
            }
            const StepState want = doneBefore.contains(step) ? StepState::Done
                                   : step == killedAt        ? StepState::Begun
                                                             : StepState::Pending;
            QCOMPARE(again.state(step), want);
        }
        AWAIT(finished, journal::run(again, threeSteps(no, sent)));
        QVERIFY2(finished.ok, qPrintable(finished.step));
        for (auto it = sent->times.cbegin(); it != sent->times.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        QCOMPARE(rows(QStringLiteral("order_header"), no), 1);
        QCOMPARE(rows(QStringLiteral("order_detail"), no), 2);
        again.forget();
        journal::store::restartFrom(journal::store::onDisk());
        QVERIFY(!SaveJournal(kKind, no).exists());
    }

    // A till killed right after a number was drawn, while the first write
    // carrying it is on its way (stored, its reply lost), or at the next
    // one: the number is on disk with it, so the restart reads back under
    // that number and stores nothing twice. Unrecorded, the restart drew a
    // new number and stored the document again under it.
    void killedAfterANumberWasDrawn_data()
    {
        QTest::addColumn<QString>("killedAt");
        QTest::newRow("the header under the number") << "header";
        QTest::newRow("the line under the number") << "line/1";
    }

    void killedAfterANumberWasDrawn()
    {
        QFETCH(QString, killedAt);
        const QString key = newOrderNo();
        const QString leadNo = newOrderNo();
        auto sent = std::make_shared<Sent>();
        const auto next = [this]() { return newOrderNo(); };
        {
            SaveJournal j(kKind, key);
            j.open(journal::Rule::Finish);
            AWAIT(r, journal::run(j, numberedSteps(j, leadNo, next, sent, killedAt)));
            QVERIFY(!r.ok);
            QCOMPARE(r.step, killedAt);
        }
        QCOMPARE(sent->drawn.size(), 1);
        journal::store::restartFrom(sent->diskAtKill);
        SaveJournal again(kKind, key);
        QCOMPARE(again.record<DrawnRecord>().drawn, sent->drawn.first());
        AWAIT(finished, journal::run(again, numberedSteps(again, leadNo, next, sent)));
        QVERIFY2(finished.ok, qPrintable(finished.step));
        int headers = 0;
        int lines = 0;
        for (const QString &no : std::as_const(sent->drawn)) {
            headers += rows(QStringLiteral("order_header"), no);
            lines += rows(QStringLiteral("order_detail"), no);
        }
        QCOMPARE(headers, 1);
        QCOMPARE(lines, 1);
        QCOMPARE(sent->drawn.size(), 1);
        QCOMPARE(rows(QStringLiteral("order_header"), leadNo), 1);
        again.forget();
    }

    // A clear-then-add sequence (a range's day totals) whose adds do not
    // wait for the disk: a till killed at any post, its reply lost, finds
    // the whole record on disk and sends it again from the clear.
    void sequenceKilledAtEachPost_data()
    {
        QTest::addColumn<int>("killedAt");
        QTest::newRow("the clear") << 0;
        QTest::newRow("first day") << 1;
        QTest::newRow("last day") << 3;
    }

    void sequenceKilledAtEachPost()
    {
        QFETCH(int, killedAt);
        const QString kind = QStringLiteral("StoreTotals");
        const QString range = QStringLiteral("2013-05-01 - 2013-05-03");
        QList<journal::Post> posts{{QStringLiteral("DeleteDailySaleAccumulate.php"),
                                    {{QStringLiteral("sDateFrom"), QStringLiteral("2013-05-01")},
                                     {QStringLiteral("sDateTo"), QStringLiteral("2013-05-03")}}}};
        for (int day = 1; day <= 3; ++day)
            posts << journal::Post{QStringLiteral("GenDailySaleAccumulate.php"),
                                   {{QStringLiteral("sDate"), QStringLiteral("2013-05-0%1").arg(day)},
                                    {QStringLiteral("sSale"), QString::number(10 + day)},
                                    {QStringLiteral("sCost"), QStringLiteral("1")}}};
        // In front of the service: the post at the kill is stored, its reply
        // never comes, and the journal is kept as it stood on disk then.
        LocalResponder proxy;
        int seen = 0;
        QByteArray image;
        const ServiceFixture &svc = *m_service;
        auto forward = [&svc](const Request &r) {
            const QByteArray request = "POST " + r.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                       "Content-Type: application/x-www-form-urlencoded\r\n"
                                       "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                       "Connection: close\r\n\r\n" + r.body;
            const HttpReply reply = svc.rawRequest(request, 30000);
            return qMakePair(reply.status == 0 ? 502 : reply.status, reply.body);
        };
        proxy.handler = [&](const Request &r) {
            if (++seen == killedAt + 1)
                image = journal::store::onDisk();
            return forward(r);
        };
        proxy.dropAnswer = [&](const Request &) { return seen == killedAt + 1; };
        prefs::set(prefs::ServerName, proxy.base());
        myAPI::dropKeptConnections();
        AWAIT(first, journal::runSequence(kind, range, range, posts));
        QVERIFY(!first.ok);
        QCOMPARE(first.step, QStringLiteral("post/%1").arg(killedAt));
        myAPI::dropKeptConnections();

        journal::store::restartFrom(image);
        QCOMPARE(SaveJournal::unfinished(kind), QStringList{range});
        QCOMPARE(journal::sequenceLabel(kind, range), range);
        // Sent again whole, from the clear: the posts done before the kill too.
        LocalResponder resent;
        resent.handler = forward;
        prefs::set(prefs::ServerName, resent.base());
        AWAIT(again, journal::rerunSequence(kind, range));
        QVERIFY2(again.ok, qPrintable(again.step));
        QCOMPARE(resent.requests.size(), posts.size());
        QVERIFY(resent.requests.first().path.endsWith("DeleteDailySaleAccumulate.php"));
        m_prefs->pointAt(*m_service);
        myAPI::dropKeptConnections();
        QCOMPARE(m_service->scalar(QStringLiteral(
                     "SELECT group_concat(SaleDate || '=' || SaleCents, ' ') FROM (SELECT * FROM daily_sale_accu "
                     "WHERE SaleDate LIKE '2013-05-0_' ORDER BY SaleDate)")),
                 QStringLiteral("2013-05-01=1100 2013-05-02=1200 2013-05-03=1300"));
        QVERIFY(!SaveJournal(kind, range).exists());
    }

    // An unfinished document an older version left in the preference file
    // is taken over at the first start, finished from there, and gone from
    // the preferences; a take-over cut short before the preferences were
    // cleared brings back nothing finished since.
    void takenOverFromThePreferences()
    {
        QTemporaryDir older;
        useTill(older.path());
        const QString opening = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
        writeOldJournal(opening);
        const QString no = QStringLiteral("ODRS/0001");
        // Its header stored, its first line sent with the reply lost.
        AWAIT_DONE(myAPI::addOrderHeader(storeHeaderOf(no)));
        AWAIT_DONE(myAPI::addOrderDetail(storeLineOf(no, 1)));

        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{no});
        QCOMPARE(SaveJournal::unfinished(QStringLiteral("Other")), QStringList{QStringLiteral("K1")});
        SaveJournal j(kKind, no);
        QCOMPARE(j.rule(), journal::Rule::Finish);
        QCOMPARE(j.opening(), opening);
        QCOMPARE(j.state(QStringLiteral("header")), StepState::Done);
        QCOMPARE(j.state(QStringLiteral("line/1")), StepState::Begun);
        QCOMPARE(j.record<TakenOverRecord>().orderNo, no);
        QCOMPARE(j.record<TakenOverRecord>().tables, (QStringList{"T09", "T10"}));
        QVERIFY(PreferenceStore().childGroups(prefs::SaveJournal, QString()).isEmpty());
        // The removal reaches the file with the store's next write.
        QVERIFY(PreferenceStore::flushNow());
        QFile ini(PreferenceStore().fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("SaveJournal"));

        auto sent = std::make_shared<Sent>();
        AWAIT(r, journal::run(j, threeSteps(no, sent)));
        QVERIFY2(r.ok, qPrintable(r.step));
        QCOMPARE(sent->times.value(QStringLiteral("header")), 0);
        QCOMPARE(sent->times.value(QStringLiteral("line/1")), 0);
        QCOMPARE(sent->times.value(QStringLiteral("line/2")), 1);
        QCOMPARE(rows(QStringLiteral("order_header"), no), 1);
        QCOMPARE(rows(QStringLiteral("order_detail"), no), 2);
        j.forget();

        // Killed after the journal took them over, before the preferences
        // were cleared: the same records are found there at the next start.
        writeOldJournal(opening);
        journal::store::restartFrom(journal::store::onDisk());
        QVERIFY(SaveJournal::unfinished(kKind).isEmpty());
        QCOMPARE(SaveJournal::unfinished(QStringLiteral("Other")), QStringList{QStringLiteral("K1")});
        QVERIFY(PreferenceStore().childGroups(prefs::SaveJournal, QString()).isEmpty());
        journal::store::clear();
    }

    // A journal that cannot be written: no step goes out on its strength,
    // and the caller hears that nothing was sent.
    void unwritableJournalSendsNothing()
    {
        QTemporaryDir broken;
        useTill(broken.path());
        QVERIFY(QDir().mkpath(journal::store::fileName()));   // a folder where the file would be
        const QString no = newOrderNo();
        auto sent = std::make_shared<Sent>();
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Finish);
        AWAIT(r, journal::run(j, threeSteps(no, sent)));
        QVERIFY(!r.ok);
        QCOMPARE(r.step, QStringLiteral("header"));
        QVERIFY(r.result.notReached());
        QVERIFY(!r.result.mayBeStored);
        // Named as the till's disk, never as the network.
        QVERIFY(r.journalFault);
        QVERIFY2(namesTheDisk(r.userMessage()), qPrintable(r.userMessage()));
        QVERIFY(r.userMessage() != qtTrId("client.ServiceNotReached"));
        QCOMPARE(journal::store::startNotices(), QStringList{journal::store::unwritableText()});
        QVERIFY(sent->times.isEmpty());
        QCOMPARE(rows(QStringLiteral("order_header"), no), 0);
    }

    // A journal file found unreadable at start (not a journal at all, or a
    // damaged page) is kept aside, whole, under a dated name, the user is
    // told once that the unfinished documents it held could not be read,
    // and saves are recorded in a new journal.
    void unreadableJournalAtStart_data()
    {
        QTest::addColumn<bool>("damagedPage");
        QTest::newRow("not a journal") << false;
        QTest::newRow("a damaged page") << true;
    }

    void unreadableJournalAtStart()
    {
        QFETCH(bool, damagedPage);
        QTemporaryDir till;
        useTill(till.path());
        QByteArray bytes = QByteArray("these bytes are no journal ").repeated(300);
        if (damagedPage) {
            // A journal with an unfinished document, a page of it overwritten.
            for (int i = 0; i < 40; ++i) {
                SaveJournal left(kKind, QStringLiteral("left%1").arg(i));
                left.open(journal::Rule::Finish);
                left.put(PayloadRecord{QString(QStringLiteral("x")).repeated(300)});
            }
            QVERIFY(journal::store::commit());
            bytes = journal::store::onDisk();
            QVERIFY(bytes.size() > 4 * 4096);
            bytes.replace(2 * 4096 + 16, 2000, QByteArray(2000, '\x5a'));
        }
        journal::store::restartFrom(bytes);   // the till starts with this file
        const QString file = journal::store::fileName();

        const QStringList notices = journal::store::startNotices();
        QCOMPARE(notices.size(), 1);
        const QStringList aside = QDir(till.path() + QStringLiteral("/Brontel"))
                                      .entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")},
                                                 QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("\\.unreadable-\\d{8}-\\d{6}$")).match(aside.first()).hasMatch());
        QFile kept(QFileInfo(file).absolutePath() + QLatin1Char('/') + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(notices.first(), qtTrId("client.JournalUnreadable").arg(QDir::toNativeSeparators(kept.fileName())));
        QVERIFY(journal::store::startNotices().isEmpty());   // told once

        QVERIFY(SaveJournal::unfinished(kKind).isEmpty());
        const QString no = newOrderNo();
        auto sent = std::make_shared<Sent>();
        SaveJournal j(kKind, no);
        j.open(journal::Rule::Finish);
        AWAIT(r, journal::run(j, threeSteps(no, sent)));
        QVERIFY2(r.ok, qPrintable(r.step));
        QCOMPARE(rows(QStringLiteral("order_detail"), no), 2);
        j.forget();
    }

    // Another program holds the journal (SQLite's write lock, in a process
    // of its own): the save is refused at once, named as the till's disk,
    // nothing sent; the document left unfinished before stays; once the
    // lock is gone the next save is recorded and stored.
    void journalHeldByAnotherProgram()
    {
        QTemporaryDir till;
        useTill(till.path());
        const SaveJournal left = leftUnfinished();

        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--hold-journal"), journal::store::fileName()});
        QVERIFY(other.waitForReadyRead(30000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("held"));

        const QString no = newOrderNo();
        auto sent = std::make_shared<Sent>();
        {
            SaveJournal j(kKind, no);
            j.open(journal::Rule::Finish);
            AWAIT(r, journal::run(j, threeSteps(no, sent)));
            QVERIFY(!r.ok);
            QVERIFY(r.journalFault);
            QVERIFY(!r.result.mayBeStored);
            QVERIFY2(namesTheDisk(r.userMessage()), qPrintable(r.userMessage()));
            QVERIFY(sent->times.isEmpty());
            QCOMPARE(journal::store::startNotices(), QStringList{journal::store::unwritableText()});
        }
        // Still held: the next save is refused too, and waits for nothing.
        {
            SaveJournal j(kKind, no);
            j.open(journal::Rule::Finish);
            AWAIT(r, journal::run(j, threeSteps(no, sent)));
            QVERIFY(r.journalFault);
            QVERIFY(sent->times.isEmpty());
        }

        other.write("release\n");
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);

        nextSaveStoredNothingLost(no, sent, left);
    }

    // A save never waits on the disk in the event loop's thread: the log
    // is synced by the worker, the checkpoint too, and a log that starts
    // over after a checkpoint is not synced in the commit that starts it.
    // Written until the log has been copied into the file and started over
    // at least twice.
    void noSyncOnTheUiThread()
    {
        QTemporaryDir till;
        syncwatch::install();
        auto restore = qScopeGuard([this] {
            useTill(m_prefs->path());
            syncwatch::uninstall();
        });
        useTill(till.path());
        const QString file = journal::store::fileName();
        SaveJournal j(kKind, QStringLiteral("large"));
        j.open(journal::Rule::Undo);
        QVERIFY(journal::store::commit());
        {
            // Making the file once (its switch to a log) is not a save.
            const std::lock_guard<std::mutex> held(syncwatch::g_lock);
            syncwatch::g_syncs.clear();
        }
        // The log's header counts its starts (its checkpoint sequence, a
        // big-endian word at byte 12).
        auto logStarts = [&file] {
            QFile log(file + QStringLiteral("-wal"));
            if (!log.open(QIODevice::ReadOnly))
                return -1LL;
            const QByteArray head = log.read(16);
            return head.size() < 16 ? -1LL : qint64(qFromBigEndian<quint32>(head.constData() + 12));
        };
        const qint64 firstStart = logStarts();
        int startedOver = 0;
        for (int i = 0; i < 60 && startedOver < 2; ++i) {
            // Every byte new: SQLite writes only the pages of a value that changed.
            j.put(ValueRecord{QVariant(QByteArray(512 * 1024, char('a' + i % 26)))});
            AWAIT(onDisk, journal::store::commitToDisk());
            QVERIFY(onDisk);
            startedOver = int(logStarts() - firstStart);
        }
        QVERIFY2(startedOver >= 2, "the log never started over");
        j.forget();
        QVERIFY(journal::store::commit());
        const std::lock_guard<std::mutex> held(syncwatch::g_lock);
        int byWorker = 0;
        for (const syncwatch::Sync &sync : syncwatch::g_syncs) {
            if (!sync.file.startsWith(file))
                continue;
            QVERIFY2(!sync.onUiThread, qPrintable(QStringLiteral("synced on the UI thread: ") + sync.file));
            ++byWorker;
        }
        QVERIFY(byWorker > 0);   // the checkpoints went through the shim
    }

    // A till's first start makes the journal, and the end of the app
    // closes it: neither syncs on the UI thread. The worker makes the new
    // file durable and syncs its folder once for the new log, however many
    // commits follow; the close copies the log into the file and deletes
    // it; the next start's new log has its folder synced once again.
    // The end of the event loop closes the journal, unless the app closes it
    // itself later (after what is in flight finished and its screens went).
    // The app's choice holds for the rest of this program; no other case
    // ends an event loop.
    void closedAtTheLoopsEndUnlessTheAppClosesIt()
    {
        QTemporaryDir till;
        auto restore = qScopeGuard([this] { useTill(m_prefs->path()); });
        useTill(till.path());
        const auto quitLoop = [] {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
        };
        SaveJournal j(kKind, QStringLiteral("quit"));
        j.open(journal::Rule::Finish);
        j.put(OrderRecord{QStringLiteral("ODR-QUIT")});
        const QString log = journal::store::fileName() + QStringLiteral("-wal");
        QVERIFY(QFile::exists(log));
        quitLoop();
        QVERIFY2(!QFile::exists(log), "the loop's end left the journal open");

        j.setState(QStringLiteral("step/1"), StepState::Begun);   // opened again
        QVERIFY(QFile::exists(log));
        journal::store::closedByTheApp();
        quitLoop();
        QVERIFY2(QFile::exists(log), "closed at the loop's end although the app closes it");
        QCOMPARE(j.state(QStringLiteral("step/1")), StepState::Begun);
        journal::store::closeAll();
        QVERIFY(!QFile::exists(log));
    }

    void creationAndCloseOffTheUiThread()
    {
        QTemporaryDir till;
        auto restore = qScopeGuard([this] { useTill(m_prefs->path()); });
        diskcalls::Watch watch;
        useTill(till.path());
        QVERIFY(!QFile::exists(journal::store::fileName()));
        SaveJournal j(kKind, QStringLiteral("made"));
        j.open(journal::Rule::Finish);   // the first call: the file made
        const QString file = diskcalls::systemPath(journal::store::fileName());
        const QString folder = QFileInfo(file).absolutePath();
        j.put(OrderRecord{QStringLiteral("ODR-MADE")});
        for (int step = 1; step <= 3; ++step) {
            j.setState(QStringLiteral("step/%1").arg(step), StepState::Begun);
            AWAIT(onDisk, journal::store::commitToDisk());
            QVERIFY(onDisk);
        }
        const std::vector<diskcalls::Sync> made = watch.take();
        QVERIFY2(diskcalls::onUiThread(made, file).isEmpty(),
                 qPrintable(QStringLiteral("synced on the UI thread: ") + diskcalls::onUiThread(made, file)));
        QCOMPARE(diskcalls::count(made, folder), 1);
        QVERIFY(diskcalls::count(made, file) >= 1);
        QVERIFY(diskcalls::count(made, file + QStringLiteral("-wal")) >= 1);

        journal::store::close();
        const std::vector<diskcalls::Sync> closing = watch.take();
        QVERIFY2(diskcalls::onUiThread(closing, file).isEmpty(),
                 qPrintable(QStringLiteral("synced on the UI thread: ") + diskcalls::onUiThread(closing, file)));
        QVERIFY(diskcalls::count(closing, file) >= 1);   // the log copied into the file
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));

        // The next start: what was recorded is there, and the new log's
        // folder is synced once.
        QCOMPARE(SaveJournal(kKind, QStringLiteral("made")).record<OrderRecord>().orderNo, QStringLiteral("ODR-MADE"));
        QCOMPARE(j.state(QStringLiteral("step/3")), StepState::Begun);
        j.setState(QStringLiteral("step/4"), StepState::Begun);
        AWAIT(again, journal::store::commitToDisk());
        QVERIFY(again);
        const std::vector<diskcalls::Sync> reopened = watch.take();
        QVERIFY(diskcalls::onUiThread(reopened, file).isEmpty());
        QCOMPARE(diskcalls::count(reopened, folder), 1);
        QCOMPARE(diskcalls::count(reopened, file), 0);   // not a new file
    }

    // One sync of the log fails (the disk answers EIO): the save under way
    // stops, named as the till's disk, nothing sent. The disk answers again:
    // the next save is recorded and stored, and nothing recorded before
    // the failure is lost, on disk as a restart finds it.
    void aFailedSyncIsTriedAgainAtTheNextSave()
    {
        QTemporaryDir till;
        useTill(till.path());
        const SaveJournal left = leftUnfinished();
        AWAIT(leftOnDisk, journal::store::commitToDisk());
        QVERIFY(leftOnDisk);

        diskcalls::failNextSyncOf(diskcalls::systemPath(journal::store::fileName() + QStringLiteral("-wal")));
        const QString no = newOrderNo();
        auto sent = std::make_shared<Sent>();
        {
            SaveJournal j(kKind, no);
            j.open(journal::Rule::Finish);
            AWAIT(r, journal::run(j, threeSteps(no, sent)));
            QVERIFY(!diskcalls::failurePending());
            QVERIFY(!r.ok);
            QVERIFY(r.journalFault);
            QVERIFY(!r.result.mayBeStored);
            QVERIFY2(namesTheDisk(r.userMessage()), qPrintable(r.userMessage()));
            QVERIFY(sent->times.isEmpty());
        }
        nextSaveStoredNothingLost(no, sent, left);
    }

    // A mark put to last while the journal cannot record it (a sync failed)
    // reads back at once and outlives the retry that drops what never
    // reached the disk; it reaches the disk with the next commit, as a
    // restart finds it. A forget the disk refused brings the document back
    // with its mark; one on disk takes both.
    void aLastingMarkOutlivesTheRetry()
    {
        QTemporaryDir till;
        useTill(till.path());
        SaveJournal left = leftUnfinished();
        AWAIT(leftOnDisk, journal::store::commitToDisk());
        QVERIFY(leftOnDisk);
        diskcalls::failNextSyncOf(diskcalls::systemPath(journal::store::fileName() + QStringLiteral("-wal")));
        left.setState(QStringLiteral("line/1"), StepState::Begun);
        AWAIT(syncFailed, journal::store::commitToDisk());
        QVERIFY(!syncFailed);
        QVERIFY(!journal::store::writable());

        left.put(OrderRecord{QStringLiteral("ODR-LOST")});
        left.putLasting(ValueRecord{QVariant(true)});
        QCOMPARE(left.record<ValueRecord>().v, QVariant(true));
        left.forget();   // refused by the journal: the document stays
        QVERIFY(journal::store::retry());
        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{QStringLiteral("left")});
        QCOMPARE(left.record<OrderRecord>().orderNo, QStringLiteral("ODR-LEFT"));
        QCOMPARE(left.record<ValueRecord>().v, QVariant(true));
        AWAIT(markOnDisk, journal::store::commitToDisk());
        QVERIFY(markOnDisk);
        journal::store::restartFrom(journal::store::onDisk());
        QCOMPARE(SaveJournal(kKind, QStringLiteral("left")).record<ValueRecord>().v, QVariant(true));

        // Forgotten on disk: the mark goes with it, and a new document
        // under the same key starts without it.
        left.putLasting(ValueRecord{QVariant(true)});
        left.forget();
        QVERIFY(SaveJournal::unfinished(kKind).isEmpty());
        SaveJournal again(kKind, QStringLiteral("left"));
        again.open(journal::Rule::Finish);
        QVERIFY(!again.recorded<ValueRecord>());
    }

    // What a retry reads after a restart is what was put, type and all.
    void valuesAfterARestart_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("ใบเสร็จ R-0001 / 50%"));
        QTest::newRow("empty list") << QVariant(QStringList{});
        QTest::newRow("one-item list") << QVariant(QStringList{QStringLiteral("ODR1")});
        QTest::newRow("list") << QVariant(QStringList{QStringLiteral("ODR1"), QStringLiteral("ODR2")});
        QTest::newRow("date") << QVariant(QDate(2026, 2, 28));
        QTest::newRow("flag") << QVariant(true);
        QTest::newRow("number") << QVariant(42);
        QTest::newRow("empty text") << QVariant(QString(""));
    }

    void valuesAfterARestart()
    {
        QFETCH(QVariant, value);
        SaveJournal j(kKind, QStringLiteral("values"));
        j.open(journal::Rule::Undo);
        j.put(ValueRecord{value});
        j.setState(QStringLiteral("step"), StepState::Begun);   // on disk from here
        journal::store::restartFrom(journal::store::onDisk());
        const QVariant back = SaveJournal(kKind, QStringLiteral("values")).record<ValueRecord>().v;
        QCOMPARE(back.metaType(), value.metaType());
        QCOMPARE(back, value);
        j.put(ValueRecord{});
        QVERIFY(!j.recorded<ValueRecord>());
    }

    // Each till's preference folder has its own journal (a second till in a
    // test, a terminal set up anew).
    void eachFolderItsOwnJournal()
    {
        SaveJournal(kKind, QStringLiteral("here")).open(journal::Rule::Finish);
        QTemporaryDir other;
        useTill(other.path());
        QVERIFY(SaveJournal::unfinished(kKind).isEmpty());
        SaveJournal(kKind, QStringLiteral("there")).open(journal::Rule::Finish);
        QVERIFY(QFile::exists(journal::store::fileName()));
        QVERIFY(journal::store::fileName().startsWith(other.path()));
        useTill(m_prefs->path());
        QCOMPARE(SaveJournal::unfinished(kKind), QStringList{QStringLiteral("here")});
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-journal") == 0)
        return holdJournal(argv[2]);
    QCoreApplication app(argc, argv);
    TestJournalStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_journal_store.moc"
