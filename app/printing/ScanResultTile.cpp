/*
 * Lays out one found device as a single row, its label stretched to fill the width and the signal
 * strength, if known, after it.
 */
#include "ScanResultTile.h"

#include "DeviceTileText.h"

#include <QHBoxLayout>
#include <QLabel>

ScanResultTile::ScanResultTile(const BluetoothDevice &result, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScanResultTile"));
    setAccessibleName(deviceTileName(result));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the list takes the tap
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(deviceTileLabel(result, this), 1);
    // No strength reported means no label, not a 0 dBm.
    if (result.rssi) {
        auto *rssi = new QLabel(QString::number(*result.rssi) + QStringLiteral(" dBm"), this);
        rssi->setObjectName(QStringLiteral("rssi"));
        row->addWidget(rssi);
    }
}
