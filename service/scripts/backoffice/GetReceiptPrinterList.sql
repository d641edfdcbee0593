-- reply: list
-- Active receipt printer of a print path, the first one being the one used.
SELECT RecordID, DeviceID, Status, PrinterType, PrintName, PrintAddress, MacAddress,
       PaperSize, PrintOrder, PrintReceipt, Brand
  FROM printer
 WHERE DeviceID = :sDevice AND DeviceID <> '' AND Status = 'A' AND PrintReceipt = 'Y'
 ORDER BY CASE WHEN DefaultPrinter = 'Y' THEN 0 ELSE 1 END, RecordID;
