-- reply: list
-- The active printers of the print path that serve the department, kitchen
-- printers first.
SELECT p.Brand, p.PrintName, p.PrinterType, p.Type, p.PaperSize, p.PrintAddress, p.MacAddress,
       pd.PrinterID, pd.DepartmentID, pd.DeviceID, pd.SelectCheck, coalesce(d.Description, '') AS DepartmentName
  FROM printer_departments pd
  JOIN printer p ON CAST(p.RecordID AS TEXT) = pd.PrinterID AND p.DeviceID = pd.DeviceID
  LEFT JOIN department d ON CAST(d.RecordID AS TEXT) = pd.DepartmentID
 WHERE pd.DepartmentID = :sDepartmentID AND pd.DeviceID = :sDeviceID
   AND pd.SelectCheck = '1' AND p.Status = 'A'
 ORDER BY CASE WHEN p.PrintOrder = 'Y' THEN 0 ELSE 1 END, p.RecordID;
