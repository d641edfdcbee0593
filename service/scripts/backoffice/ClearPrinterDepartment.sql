-- reply: text
DELETE FROM printer_departments WHERE PrinterID = :sPrinterID AND DeviceID = :sDeviceID;
SELECT 'CLEAR-COMPLETE';
