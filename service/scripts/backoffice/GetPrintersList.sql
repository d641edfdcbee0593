-- reply: list
-- The printer of one print path: the shared pool or one terminal.
SELECT p.RecordID, p.DeviceID, p.Status, p.PrinterType, p.PrintName, p.PrintAddress,
       p.MacAddress, p.PaperSize, p.PrintOrder, p.PrintReceipt, p.Brand,
       coalesce(r.ReferDesc, '') AS ReferDesc
  FROM printer p
  LEFT JOIN refer_codes r
    ON r.ReferType = CASE WHEN :sPrintPath = 'NETWORK' THEN 'PrinterTypeNetwork' ELSE 'PrinterType' END
   AND r.ReferCode = p.PrinterType
 WHERE p.DeviceID = CASE WHEN :sPrintPath = 'NETWORK' THEN 'NETWORK' ELSE :sDeviceID END
   AND p.DeviceID <> ''
 ORDER BY p.RecordID;
