-- reply: none
DELETE FROM printer_departments WHERE PrinterID = :sPrinterID AND DeviceID = :sDeviceID;
