-- reply: none
-- Every post adds a link: ClearPrinterDepartment clears a printer's links first.
INSERT INTO printer_departments (PrinterID, DepartmentID, DeviceID, SelectCheck)
SELECT :sPrinterID, :sDepartmentID, :sDeviceID, CASE WHEN :sSelectCheck = '1' THEN '1' ELSE '0' END
 WHERE :sPrinterID <> '' AND :sDepartmentID <> '' AND :sDeviceID <> '';
