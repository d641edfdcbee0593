/*
 * Decides which Bluetooth layer the process works with: one set through setInstance() wins, else
 * the registered factory makes one on first need and that one is kept.
 */
#include "BluetoothLayer.h"


#include <QCoreApplication>
#include <QPointer>

namespace {
// QPointers turn null when their layer is deleted, so instance() moves on to the next choice
// rather than returning a dangling pointer.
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
    // Built on the first call, so code that registers a factory during static initialisation finds
    // it ready.
    static std::function<BluetoothLayer *(QObject *)> factory;
    return factory;
}

void BluetoothLayer::setInstance(BluetoothLayer *layer) { g_layer = layer; }

bool BluetoothLayer::offersAny(const BluetoothDevice &device, const QStringList &services)
{
    return bluetoothOffersAny(device, services);
}
