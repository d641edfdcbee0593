#include "BluetoothLayer.h"


#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<BluetoothLayer> g_layer;
QPointer<BluetoothLayer> g_real;
}

QStringList printerScanServices()
{
    return {QStringLiteral("180f"), QStringLiteral("180a"), QStringLiteral("1800"),
            QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e")};
}

QString prettyException(const QString &prefix, const QString &description)
{
    return prefix + QLatin1Char(' ') + description;
}

BluetoothLayer *BluetoothLayer::instance()
{
    if (g_layer)
        return g_layer;
    if (!g_real && platformFactory())
        g_real = platformFactory()(QCoreApplication::instance());
    return g_real;
}

std::function<BluetoothLayer *(QObject *)> &BluetoothLayer::platformFactory()
{
    static std::function<BluetoothLayer *(QObject *)> factory;
    return factory;
}

void BluetoothLayer::setInstance(BluetoothLayer *layer) { g_layer = layer; }

bool BluetoothLayer::offersAny(const BluetoothDevice &device, const QStringList &services)
{
    if (services.isEmpty())
        return true;
    // A 16-bit identifier stands for its full form in the Bluetooth base UUID.
    auto full = [](const QString &id) {
        const QString low = id.toLower().remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        return low.size() == 4 ? QStringLiteral("0000") + low + QStringLiteral("-0000-1000-8000-00805f9b34fb") : low;
    };
    for (const QString &offered : device.serviceUuids)
        for (const QString &wanted : services)
            if (full(offered) == full(wanted))
                return true;
    return false;
}
