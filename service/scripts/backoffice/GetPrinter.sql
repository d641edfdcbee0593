-- reply: list
-- DateTime always answers a date and time, also for rows stored without one.
SELECT RecordID, DeviceID, Status, PrinterType, Type, PaperSize, PrintName, ShareName,
       PrintAddress, MacAddress, SerialNo, Description, ImageIcon, PrintMode, Brand, Model,
       IMEI,
       CASE WHEN datetime(DateTime) IS NULL THEN '2000-01-01 00:00:00' ELSE DateTime END AS DateTime,
       PrintOrder, PrintReceipt, AlarmBuzzer, DefaultPrinter, BrandID, DriverID
  FROM printer
 WHERE RecordID = :sRecordID;
