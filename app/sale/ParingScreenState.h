#pragma once
// Pairs a customer display with this terminal: a four-digit code registered
// on the service under the terminal's device identifier, offered for 20 s
// and withdrawn when the countdown ends or the screen closes, exactly once.
// A code the service did not take (unreachable, silent past the time-out, or
// refusing) ends the offer at once: the screen says so and closes instead of
// counting down a code no display can use.

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class QTimer;

class ParingScreenState : public QObject
{
    Q_OBJECT
public:
    explicit ParingScreenState(QObject *parent = nullptr);
    ~ParingScreenState() override;

    // Owned by the state, so it ends with the screen whatever closes it.
    QTimer *countdownTimer = nullptr;
    int remainingSeconds = 20;
    QString paringCode = QStringLiteral("0");
    QString serverName;
    QString cloudID;
    QString deviceID;
    // Each post of this screen waits at most this long (ms).
    int requestTimeoutMs = 8000;

    // Starts doInitial without waiting, then the countdown.
    void initState();
    // Reads the preferences, draws and registers the code.
    QCoro::Task<> doInitial();
    // A new code, registered on the service; "" when it could not be.
    QCoro::Task<QString> genParingCode();
    void startTimer();
    // One second of the countdown (the timer's slot; tests drive it).
    void tick();
    // The close button, and any other way out: the timer stopped, the offer
    // withdrawn once, then closeRequested.
    QCoro::Task<> closeDialog();

    bool isClosing() const { return m_closing; }
    // A uniformly drawn code from 1000 to 9998.
    static QString drawCode();

signals:
    void codeChanged();
    void remainingChanged();
    // The code could not be registered; the screen closes after it.
    void message(const QString &text);
    void closeRequested();

private:
    bool m_closing = false;
    QString m_failure;
};
