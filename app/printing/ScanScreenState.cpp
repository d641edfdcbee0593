#include "ScanScreenState.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QSettings>

ScanScreenState::ScanScreenState(QObject *parent)
    : QObject(parent)
{
}

bool ScanScreenState::hasAdapter()
{
    return !QBluetoothLocalDevice::allDevices().isEmpty();
}

void ScanScreenState::setScanning(bool on)
{
    if (m_scanning == on)
        return;
    m_scanning = on;
    emit scanningChanged(on);
}

void ScanScreenState::onScanPressed()
{
    if (m_scanning)
        return;
    if (!hasAdapter()) {
        emit failed(QStringLiteral("Scan Error: ") + qtTrId("printsetup.NoBluetoothAdapter"));
        return;
    }
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        m_agent->setLowEnergyDiscoveryTimeout(15000);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, [this](const QBluetoothDeviceInfo &d) {
            for (const auto &known : std::as_const(m_results))
                if (addressOf(known) == addressOf(d))
                    return;
            m_results << d;
            emit scanResultsChanged();
        });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { setScanning(false); });
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            setScanning(false);
            emit failed(QStringLiteral("Scan Error: ") + m_agent->errorString());
        });
    }
    m_results.clear();
    emit scanResultsChanged();
    setScanning(true);
    m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void ScanScreenState::onStopPressed()
{
    if (m_agent && m_agent->isActive())
        m_agent->stop();
    setScanning(false);
}

QString ScanScreenState::addressOf(const QBluetoothDeviceInfo &device)
{
    // Some platforms hide the address and give a device UUID instead.
    return device.address().isNull() ? device.deviceUuid().toString(QUuid::WithoutBraces)
                                     : device.address().toString();
}

void ScanScreenState::doSavePref(const QBluetoothDeviceInfo &device)
{
    QSettings s;
    s.setValue(QStringLiteral("PrinterName"), device.name());
    s.setValue(QStringLiteral("MacAddress"), addressOf(device));
}
