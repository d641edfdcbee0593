-- reply: none
-- "Add" stores a new printer under the id drawn with GetRecordID (an id in
-- use is refused by the table's key, and the post fails); "Edit" rewrites the
-- printer of that id.
INSERT INTO printer (RecordID, DeviceID, Status, PrintOrder, PrintReceipt, AlarmBuzzer,
                      PrintName, PrintAddress, MacAddress, PaperSize, Brand, PrinterType,
                      DriverID, BrandID, Description, DateTime)
SELECT CAST(:sRecordID AS INTEGER), :sPrinterID, :sStatus, :sPrintOrder, :sPrintReceipt, :sAlarmBuzzer,
       :sPrinterName, :sIP, :sMacAddress, :sPaperSize, :sBrand, :sPrinterType,
       :sDriverID, :sBrandID, :sRemark, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE :sMode = 'Add' AND :sPrinterID <> ''
   AND CAST(CAST(:sRecordID AS INTEGER) AS TEXT) = :sRecordID AND CAST(:sRecordID AS INTEGER) > 0;
UPDATE printer
   SET DeviceID = :sPrinterID, Status = :sStatus, PrintOrder = :sPrintOrder,
       PrintReceipt = :sPrintReceipt, AlarmBuzzer = :sAlarmBuzzer, PrintName = :sPrinterName,
       PrintAddress = :sIP, MacAddress = :sMacAddress, PaperSize = :sPaperSize, Brand = :sBrand,
       PrinterType = :sPrinterType, DriverID = :sDriverID, BrandID = :sBrandID,
       Description = :sRemark,
       DateTime = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE :sMode = 'Edit' AND :sPrinterID <> '' AND RecordID = :sRecordID;
