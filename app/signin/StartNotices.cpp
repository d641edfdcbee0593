#include "StartNotices.h"

#include "documents/JournalStore.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool g_asked = false;
// This start's notices that are true only now (the journal not writable):
// the next start tells its own.
QStringList g_onlyNow;

// Beside the preference file and the journal, one notice a line.
QString keptFileName()
{
    const QFileInfo prefs(PreferenceStore::currentFileName());
    return prefs.absolutePath() + QLatin1Char('/') + prefs.completeBaseName() + QStringLiteral(".notices");
}

QStringList keptNotices()
{
    QFile f(keptFileName());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void keep(const QStringList &notices)
{
    if (notices.isEmpty()) {
        QFile::remove(keptFileName());
        return;
    }
    QSaveFile f(keptFileName());
    if (!f.open(QIODevice::WriteOnly) || f.write((notices.join(u'\n') + u'\n').toUtf8()) < 0 || !f.commit())
        qWarning().noquote() << "start notices not kept for the next start:" << f.errorString();
}

} // namespace

namespace startnotices {

QStringList pending()
{
    QStringList kept = keptNotices();
    if (!g_asked) {
        g_asked = true;
        const QString unwritable = journal::store::unwritableText();
        bool added = false;
        for (QString notice : journal::store::startNotices()) {
            notice.replace(u'\n', u' ');
            if (notice == unwritable) {
                g_onlyNow << notice;
            } else if (!kept.contains(notice)) {
                kept << notice;
                added = true;
            }
        }
        // Until a screen shows it, it waits for the next start too.
        if (added)
            keep(kept);
    }
    return kept + g_onlyNow;
}

void shown(const QStringList &notices)
{
    QStringList kept = keptNotices();
    const qsizetype before = kept.size();
    for (const QString &n : notices) {
        kept.removeAll(n);
        g_onlyNow.removeAll(n);
    }
    if (kept.size() != before)
        keep(kept);
}

QString keptFile()
{
    return keptFileName();
}

void newStart()
{
    g_asked = false;
    g_onlyNow.clear();
}

} // namespace startnotices
