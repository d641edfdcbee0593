#include "ParingScreenState.h"

#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

ParingScreenState::ParingScreenState(QObject *parent) : QObject(parent)
{
    countdownTimer = new QTimer(this);
    countdownTimer->setInterval(1000);
    connect(countdownTimer, &QTimer::timeout, this, &ParingScreenState::tick);
}

ParingScreenState::~ParingScreenState()
{
    countdownTimer->stop();
    if (m_closing)
        return;
    // Left some other way (the app closing, the page dropped): the offer
    // still goes, without anything of this screen.
    [](QString device, int timeoutMs) -> QCoro::Task<> {
        myAPI::PostOptions options;
        options.timeoutMs = timeoutMs;
        const myAPI::WriteResult r = co_await myAPI::resetParingPosCDS(device, options);
        if (!r)
            qDebug().noquote() << "pairing code not withdrawn:" << r.userMessage();
    }(deviceID, requestTimeoutMs);
}

void ParingScreenState::initState()
{
    doInitial();
    startTimer();
}

QString ParingScreenState::drawCode()
{
    return QString::number(1000 + QRandomGenerator::global()->bounded(8999));
}

QCoro::Task<> ParingScreenState::doInitial()
{
    QPointer<ParingScreenState> self(this);
    serverName = defaults::storedServerName();
    cloudID = defaults::storedCloudId();
    deviceID = prefs::get(prefs::DeviceID);
    emit codeChanged();
    const QString code = co_await genParingCode();
    if (!self || m_closing)
        co_return;
    if (code.isEmpty()) {
        // No display can pair with a code the service does not hold.
        emit message(m_failure);
        co_await closeDialog();
        co_return;
    }
    paringCode = code;
    emit codeChanged();
}

QCoro::Task<QString> ParingScreenState::genParingCode()
{
    const QString code = drawCode();
    myAPI::PostOptions options;
    options.timeoutMs = requestTimeoutMs;
    QPointer<ParingScreenState> self(this);
    const myAPI::WriteResult r = co_await myAPI::updateParingPosCDS(deviceID, code, options);
    if (!r) {
        qDebug().noquote() << "pairing code not registered:" << r.userMessage();
        if (self)
            m_failure = qtTrId("pairing.CodeNotRegistered").arg(r.userMessage());
        co_return QString();
    }
    co_return code;
}

void ParingScreenState::startTimer()
{
    if (!m_closing)
        countdownTimer->start();
}

void ParingScreenState::tick()
{
    if (m_closing)
        return;
    if (remainingSeconds != 0) {
        --remainingSeconds;
        emit remainingChanged();
        return;
    }
    closeDialog();
}

QCoro::Task<> ParingScreenState::closeDialog()
{
    if (m_closing)
        co_return;   // the offer is withdrawn once, whichever end comes first
    m_closing = true;
    countdownTimer->stop();
    QPointer<ParingScreenState> self(this);
    myAPI::PostOptions options;
    options.timeoutMs = requestTimeoutMs;
    const myAPI::WriteResult r = co_await myAPI::resetParingPosCDS(deviceID, options);
    if (!r)
        qDebug().noquote() << "pairing code not withdrawn:" << r.userMessage();
    if (self)
        emit closeRequested();
}
