-- reply: text
INSERT INTO printer_departments (PrinterID, DepartmentID, DeviceID, SelectCheck)
SELECT :sPrinterID, :sDepartmentID, :sDeviceID, CASE WHEN :sSelectCheck = '1' THEN '1' ELSE '0' END
 WHERE :sPrinterID <> '' AND :sDepartmentID <> '' AND :sDeviceID <> ''
ON CONFLICT (PrinterID, DepartmentID, DeviceID) DO UPDATE SET SelectCheck = excluded.SelectCheck;
SELECT CASE WHEN changes() > 0 THEN 'ADD-COMPLETE' ELSE 'ADD-NO-CHANGE' END;
