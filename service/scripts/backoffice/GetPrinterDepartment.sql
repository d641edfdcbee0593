-- reply: list
SELECT PrinterID, DepartmentID, DeviceID, SelectCheck
  FROM printer_departments
 WHERE PrinterID = :sPrinterID
 ORDER BY CAST(DepartmentID AS INTEGER), DepartmentID;
