/*
 * Ends each Bluetooth receipt job at once as failed, with one fixed message.
 */
#include "PrintReceipt.h"

QCoro::Task<bool> PrintReceiptBluetooth::print()
{
    co_return false;
}

QString PrintReceiptBluetooth::errorMessage() const
{
    return qtTrId("printing.BluetoothNotAvailable");
}
