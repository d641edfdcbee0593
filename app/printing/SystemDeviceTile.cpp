/*
 * Builds one row for a known device and keeps its mark in step with the connection. The buttons
 * only run the two callbacks handed in, so the tile itself neither connects nor opens anything.
 * The connection state is not stored: redraw() asks the layer for it each time.
 */
#include "SystemDeviceTile.h"

#include "DeviceTileText.h"

#include "shell/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

SystemDeviceTile::SystemDeviceTile(BluetoothLayer *layer, const BluetoothDevice &device, std::function<void()> onOpen,
                                   std::function<void()> onConnect, QWidget *parent)
    : QWidget(parent), m_layer(layer), m_device(device)
{
    setObjectName(QStringLiteral("SystemDeviceTile"));
    setAccessibleName(deviceTileName(device));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    m_mark = new QLabel(this);
    m_mark->setFixedSize(28, 28);
    m_open = new QPushButton(qtTrId("app.Open"), this);
    m_open->setAccessibleName(m_open->text());
    m_connect = new QPushButton(QStringLiteral("CONNECT"), this);
    m_connect->setAccessibleName(m_connect->text());
    connect(m_open, &QPushButton::clicked, this, std::move(onOpen));
    connect(m_connect, &QPushButton::clicked, this, std::move(onConnect));
    row->addWidget(m_mark);
    row->addWidget(deviceTileLabel(device, this), 1);
    row->addWidget(m_open);
    row->addWidget(m_connect);
    // The layer signals for every device, so other ids are skipped; the new state is ignored
    // because redraw() asks for it.
    connect(layer, &BluetoothLayer::connectionChanged, this, [this](const QString &id, bool) {
        if (id == m_device.remoteId)
            redraw();
    });
    // Sets the first mark, since the signal comes only with a change.
    redraw();
}

void SystemDeviceTile::redraw()
{
    const bool connected = m_layer->isConnected(m_device.remoteId);
    m_mark->setPixmap(Icons::pixmap(connected ? QStringLiteral("bluetooth_connected")
                                              : QStringLiteral("bluetooth_disabled"),
                                    QColor(0x424242), 24));
}
