#pragma once
// What the picker's pages share: the text both device tiles show of a
// device (its name or "-", its address, and a check when it is the printer
// the preferences already hold) and the full-size page they open as.

#include "BluetoothLayer.h"

class QDialog;
class QLabel;
class QVBoxLayout;
class QWidget;

QString deviceTileName(const BluetoothDevice &device);
QLabel *deviceTileLabel(const BluetoothDevice &device, QWidget *parent);

// Makes `page` a modal page over its parent's window with a title bar whose
// back button rejects it; returns the column the body goes into.
QVBoxLayout *pickerPageLayout(QDialog *page, const QString &title);
