#include "PreferenceStore.h"

#include "OrderedWorker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QSettings>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Changes whenever the store's folder or format may have.
int &storeGeneration()
{
    static int generation = 0;
    return generation;
}

std::atomic<int> g_syncDelayMs{0};
std::atomic<bool> g_writeOnUiThread{false};

QString groupPath(const prefs::Group &group, const QString &path)
{
    const QString root = QString::fromLatin1(group.name);
    return path.isEmpty() ? root : root + QLatin1Char('/') + path;
}

// A key as QSettings keeps it: no empty parts, no leading or trailing '/'.
QString normalized(const QString &key)
{
    if (!key.contains(QLatin1Char('/')))
        return key;
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// What the file is now, to tell a change made outside the store.
// A file written anew (QSaveFile renames a new file over it) has a new
// birth time as well.
struct FileMark {
    bool exists = false;
    bool folder = false;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 born = 0;
    bool operator==(const FileMark &) const = default;
};

FileMark markOf(const QString &file)
{
    FileMark m;
    const QFileInfo info(file);
    if (!info.exists())
        return m;
    m.exists = true;
    m.folder = info.isDir();
    m.size = info.size();
    m.modified = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    m.born = info.fileTime(QFileDevice::FileBirthTime).toMSecsSinceEpoch();
    return m;
}

QString problemText(QSettings::Status status)
{
    switch (status) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("preference store not accessible");
    case QSettings::FormatError:
        break;
    }
    return QStringLiteral("preference store unreadable");
}

// Writes kept for a file that cannot be written, at most, before the whole
// view takes their place.
constexpr size_t kFailedKept = 256;

struct Op {
    enum Kind { Set, Remove, Clear, Again } kind;
    QString key;
    QVariant value;
};

void apply(QMap<QString, QVariant> &values, const Op &op)
{
    switch (op.kind) {
    case Op::Set:
        values.insert(op.key, op.value);
        break;
    case Op::Remove: {
        // The key and everything below it, as QSettings::remove.
        values.remove(op.key);
        const QString below = op.key + QLatin1Char('/');
        auto it = values.lowerBound(below);
        while (it != values.end() && it.key().startsWith(below))
            it = values.erase(it);
        break;
    }
    case Op::Clear:
        values.clear();
        break;
    case Op::Again:
        break;
    }
}

void apply(QSettings &file, const Op &op)
{
    switch (op.kind) {
    case Op::Set:
        file.setValue(op.key, op.value);
        break;
    case Op::Remove:
        file.remove(op.key);
        break;
    case Op::Clear:
        file.clear();
        break;
    case Op::Again:
        break;
    }
}

// The app's one view of its preference file and the writes on their way
// to it. Reads and sets take the lock only for a look-up in memory; the
// worker takes it only to pick up the writes and to say how they went,
// never while it writes.
struct Store {
    QMutex mutex;

    // The view, for the folder and names it was read under.
    int generation = -1;
    QString organisation;
    QString application;
    QString file;
    QMap<QString, QVariant> values;
    QSettings::Status readStatus = QSettings::NoError;
    FileMark mark;   // the file as last read or written here

    // The writes, numbered in the order they were set.
    std::vector<Op> queued;
    quint64 lastQueued = 0;
    bool kickPosted = false;
    // A batch is on the worker (posted or being written).
    bool running = false;
    // The worker's job that writes what is queued now, once it has run.
    quint64 job = 0;
    // A batch that could not be written, sent again before the next one.
    std::vector<Op> failed;
    quint64 writtenUpTo = 0;   // every write up to here is on disk
    QSettings::Status writeStatus = QSettings::NoError;
    bool quitHooked = false;
    // The failed write of this spell was handed to the handler.
    bool failureTold = false;
    std::function<void()> failureHandler;

    bool idle() const { return queued.empty() && !running && failed.empty(); }
};

Store &store()
{
    static Store *s = new Store;   // outlives every static that may still set a value
    return *s;
}

OrderedWorker &writer()
{
    // One thread: the writes reach the file in the order they were set.
    static OrderedWorker *worker = new OrderedWorker;   // outlives every static, as the store
    return *worker;
}

// Hands a failed write to the handler on the app's thread (lock held).
void tellFailureLocked(Store &s)
{
    if (s.failureTold || !s.failureHandler)
        return;
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    s.failureTold = true;
    QMetaObject::invokeMethod(app, [] {
        std::function<void()> told;
        {
            Store &st = store();
            QMutexLocker lock(&st.mutex);
            told = st.failureHandler;
        }
        if (told)
            told();
    }, Qt::QueuedConnection);
}

// On the worker: writes what was set, in batches, until nothing is left.
void writeAll()
{
    Store &s = store();
    for (;;) {
        std::vector<Op> ops;
        QString file;
        quint64 upTo = 0;
        {
            QMutexLocker lock(&s.mutex);
            if (s.queued.empty()) {
                s.running = false;
                break;
            }
            ops = std::move(s.failed);
            s.failed.clear();
            ops.insert(ops.end(), std::make_move_iterator(s.queued.begin()), std::make_move_iterator(s.queued.end()));
            s.queued.clear();
            file = s.file;
            upTo = s.lastQueued;
        }
        QSettings::Status status;
        {
            // One object per batch: a QSettings belongs to one thread, and
            // this one is gone before the next batch.
            QSettings out(file, QSettings::IniFormat);
            for (const Op &op : ops)
                apply(out, op);
            out.sync();
            status = out.status();
        }
        if (const int delay = g_syncDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const FileMark mark = markOf(file);
        bool more = false;
        {
            QMutexLocker lock(&s.mutex);
            if (status == QSettings::NoError) {
                s.writtenUpTo = upTo;
                s.writeStatus = QSettings::NoError;
                s.failureTold = false;
                if (file == s.file) {
                    s.mark = mark;
                    s.readStatus = QSettings::NoError;
                }
            } else {
                s.writeStatus = status;
                tellFailureLocked(s);
                // Kept, and sent before the next writes: a later batch that
                // is written carries these too.
                ops.erase(std::remove_if(ops.begin(), ops.end(), [](const Op &op) { return op.kind == Op::Again; }),
                          ops.end());
                if (ops.size() > kFailedKept && file == s.file) {
                    // A disk that stays broken: the whole view in their place,
                    // the same file once written (what is queued follows it).
                    ops.clear();
                    ops.push_back(Op{Op::Clear, {}, {}});
                    for (auto it = s.values.cbegin(); it != s.values.cend(); ++it)
                        ops.push_back(Op{Op::Set, it.key(), it.value()});
                }
                s.failed = std::move(ops);
            }
            // Idle before the job counts as run: a woken await may read the file.
            more = !s.queued.empty();
            s.running = more;
        }
        if (!more)
            break;
    }
}

// Starts the worker on what is queued, unless it runs already. Called with
// the lock held.
void kickLocked(Store &s)
{
    s.kickPosted = false;
    if (s.running || s.queued.empty())
        return;
    s.running = true;
    if (g_writeOnUiThread.load()) {
        // The bench's "before": the write holds the thread that asked.
        s.mutex.unlock();
        writeAll();
        s.mutex.lock();
        return;
    }
    s.job = writer().post(&writeAll);
}

void kick()
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    kickLocked(s);
}

// A write that failed and has nothing queued after it is tried again by the
// next wait or flush.
void againIfFailedLocked(Store &s)
{
    if (!s.failed.empty() && s.queued.empty()) {
        s.queued.push_back(Op{Op::Again, {}, {}});
        ++s.lastQueued;
    }
}

bool flushAll()
{
    Store &s = store();
    {
        QMutexLocker lock(&s.mutex);
        againIfFailedLocked(s);
        kickLocked(s);
        if (!s.running)
            return s.writtenUpTo >= s.lastQueued;   // nothing on its way (the start of the app)
    }
    writer().waitForAll();
    QMutexLocker lock(&s.mutex);
    return s.writtenUpTo >= s.lastQueued;
}

// Queues one write (lock held): the view has it already.
void queueLocked(Store &s, Op op)
{
    s.queued.push_back(std::move(op));
    ++s.lastQueued;
    if (!s.quitHooked) {
        s.quitHooked = true;
        // Nothing set is lost to a normal end of the app.
        qAddPostRoutine([] { flushAll(); });
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { flushAll(); });
    }
    if (s.kickPosted || s.running)
        return;
    if (auto *app = QCoreApplication::instance()) {
        // Several values set in one go reach the file in one write.
        s.kickPosted = true;
        QMetaObject::invokeMethod(app, &kick, Qt::QueuedConnection);
    } else {
        kickLocked(s);
    }
}

// Reads the file into the view (lock held); `fresh` for another file than
// the one read before.
void readLocked(Store &s, bool fresh, const QString &organisation, const QString &application)
{
    const QSettings in;
    s.generation = storeGeneration();
    s.organisation = organisation;
    s.application = application;
    s.file = in.fileName();
    s.mark = markOf(s.file);
    s.readStatus = in.status();
    if (!fresh && s.readStatus != QSettings::NoError)
        return;   // the values read before stay: nothing set here is lost
    s.values.clear();
    for (const QString &key : in.allKeys())
        s.values.insert(key, in.value(key));
}

// Reads the view again when the store's folder or names changed, or, with
// `lookAtFile`, when the file was changed by someone else while nothing of
// ours was on its way to it.
void refreshView(bool lookAtFile)
{
    Store &s = store();
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QMutexLocker lock(&s.mutex);
    if (s.generation != storeGeneration() || s.organisation != organisation || s.application != application) {
        if (!s.idle()) {
            // What was set under the old names goes to the old file first.
            lock.unlock();
            flushAll();
            lock.relock();
            s.failed.clear();
            s.writeStatus = QSettings::NoError;
            s.failureTold = false;
        }
        readLocked(s, true, organisation, application);
    } else if (lookAtFile && s.idle() && markOf(s.file) != s.mark) {
        readLocked(s, false, organisation, application);
    }
}

} // namespace

PreferenceStore::PreferenceStore() { refreshView(true); }

PreferenceStore::~PreferenceStore() { kick(); }

QVariant PreferenceStore::raw(const char *name) const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.values.value(QString::fromLatin1(name));
}

void PreferenceStore::write(const char *name, const QVariant &value)
{
    setValue(prefs::Group{name}, QString(), value);
}

void PreferenceStore::erase(const QString &key)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    Op op{Op::Remove, normalized(key), {}};
    if (op.key.isEmpty())
        op.kind = Op::Clear;
    apply(s.values, op);
    queueLocked(s, std::move(op));
}

QVariant PreferenceStore::value(const prefs::Group &group, const QString &path) const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.values.value(normalized(groupPath(group, path)));
}

void PreferenceStore::setValue(const prefs::Group &group, const QString &path, const QVariant &value)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    Op op{Op::Set, normalized(groupPath(group, path)), value};
    apply(s.values, op);
    queueLocked(s, std::move(op));
}

void PreferenceStore::remove(const prefs::Group &group, const QString &path) { erase(groupPath(group, path)); }

QStringList PreferenceStore::childKeys(const prefs::Group &group, const QString &path) const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    const QString prefix = normalized(groupPath(group, path)) + QLatin1Char('/');
    QStringList out;
    for (auto it = s.values.lowerBound(prefix); it != s.values.end() && it.key().startsWith(prefix); ++it) {
        const QStringView rest = QStringView(it.key()).mid(prefix.size());
        if (!rest.contains(QLatin1Char('/')))
            out << rest.toString();
    }
    return out;
}

QStringList PreferenceStore::childGroups(const prefs::Group &group, const QString &path) const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    const QString prefix = normalized(groupPath(group, path)) + QLatin1Char('/');
    QStringList out;
    for (auto it = s.values.lowerBound(prefix); it != s.values.end() && it.key().startsWith(prefix); ++it) {
        const QStringView rest = QStringView(it.key()).mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash >= 0 && (out.isEmpty() || out.last() != rest.left(slash)))
            out << rest.left(slash).toString();
    }
    return out;
}

PreferenceStore::Written PreferenceStore::onDisk()
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    againIfFailedLocked(s);
    kickLocked(s);
    // The job on the worker takes every value set so far: it writes batch
    // after batch until nothing is queued (writeAll).
    return Written{s.lastQueued, s.running ? s.job : 0};
}

bool PreferenceStore::Written::await_ready() const
{
    return writer().finished(job);
}

bool PreferenceStore::Written::await_suspend(std::coroutine_handle<> h) const
{
    return writer().done(job).await_suspend(h);
}

bool PreferenceStore::Written::await_resume() const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.writtenUpTo >= upTo;
}

bool PreferenceStore::flushNow() { return flushAll(); }

QString PreferenceStore::problem() const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    if (s.writeStatus != QSettings::NoError)
        return problemText(s.writeStatus);
    return problemText(s.readStatus);
}

void PreferenceStore::setWriteFailureHandler(std::function<void()> told)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    s.failureHandler = std::move(told);
    if (s.writeStatus != QSettings::NoError)
        tellFailureLocked(s);
}

void PreferenceStore::clear() { erase(QString()); }

QString PreferenceStore::fileName() const
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.file;
}

QString PreferenceStore::currentFileName()
{
    refreshView(false);
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.file;
}

void PreferenceStore::useIniFormat()
{
    // What was set goes to the file it was set for.
    flushAll();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    ++storeGeneration();
}

void PreferenceStore::useFolder(const QString &folder)
{
    useIniFormat();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    ++storeGeneration();
}

void PreferenceStore::setSyncDelayForBench(int ms, bool onUiThread)
{
    g_syncDelayMs.store(ms);
    g_writeOnUiThread.store(onUiThread);
}

namespace prefs {

QVariant storedValue(const char *name) { return PreferenceStore().value(Group{name}, QString()); }

QList<AnyKey> allKeys()
{
    return {
#define BRONTEL_LIST_PREFERENCE(type, key, fallbackValue)                                        \
    AnyKey{#key, QMetaType::fromType<type>(), QVariant::fromValue(key.fallback()),                \
           [] { return QVariant::fromValue(get(key)); }},
        BRONTEL_PREFERENCES(BRONTEL_LIST_PREFERENCE)
#undef BRONTEL_LIST_PREFERENCE
    };
}

std::optional<AnyKey> keyNamed(const QString &name)
{
    for (const AnyKey &k : allKeys())
        if (name == QLatin1String(k.name))
            return k;
    return std::nullopt;
}

} // namespace prefs
