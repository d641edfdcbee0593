#pragma once
#include "CallRunner.h"
#include "DieWithParent.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace brontel::test {

// Another till: the peer program (till_peer) on its own preference folder,
// read line by line.
class PeerTill
{
public:
    PeerTill(const QString &prefs, const QStringList &args)
    {
        dieWithParent(m_process);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/till_peer"),
                        QStringList{prefs} + args);
    }
    ~PeerTill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Runs the event loop (the gates included) until a line starts with `what`.
    bool waitFor(const QString &what)
    {
        spinUntil([&] { return has(what) || m_process.state() == QProcess::NotRunning; });
        return has(what);
    }
    bool waitDone()
    {
        spinUntil([&] { return m_process.state() == QProcess::NotRunning; }, 120000);
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_process.state() == QProcess::NotRunning && m_process.exitCode() == 0;
    }
    void pay() { write("pay"); }
    // A line on the till's input, as its cashier's next tap.
    void write(const QByteArray &line) { m_process.write(line + '\n'); }
    // The till stops dead (power cut, killed): nothing more of it runs.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QStringList lines() const { return m_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    bool has(const QString &what) const { return find(what).has_value(); }
    // The rest of the first line that starts with `what` ("" when none).
    QString value(const QString &what) const { return find(what).value_or(QString()); }
    // The rest of every line that starts with `what`.
    QStringList values(const QString &what) const
    {
        QStringList out;
        for (const QString &l : lines())
            if (l.startsWith(what + QLatin1Char(' ')))
                out << l.mid(what.size() + 1);
        return out;
    }

private:
    std::optional<QString> find(const QString &what) const
    {
        for (const QString &l : lines()) {
            if (l == what)
                return QString();
            if (l.startsWith(what + QLatin1Char(' ')))
                return l.mid(what.size() + 1);
        }
        return std::nullopt;
    }

    QProcess m_process;
    QString m_out;
};

} // namespace brontel::test
