#pragma once
// A device the running scan found: its name (or "-"), address and signal
// strength, marked when it is the printer already chosen. A tap chooses it.

#include "BluetoothLayer.h"

#include <QWidget>

class ScanResultTile : public QWidget
{
    Q_OBJECT
public:
    explicit ScanResultTile(const BluetoothDevice &result, QWidget *parent = nullptr);
};
