-- reply: list
SELECT RecordID, DeviceID, Status, PrinterType, Type, PaperSize, PrintName, ShareName,
       PrintAddress, MacAddress, SerialNo, Description, ImageIcon, PrintMode, Brand, Model,
       IMEI, DateTime, PrintOrder, PrintReceipt, AlarmBuzzer, DefaultPrinter, BrandID, DriverID
  FROM printers
 WHERE RecordID = :sRecordID;
