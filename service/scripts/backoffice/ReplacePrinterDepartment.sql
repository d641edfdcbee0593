-- reply: text
-- Replaces every department link of one printer in one step: sDepartments is
-- a JSON list of {"DepartmentID", "SelectCheck"}. Nothing changes when the
-- list is not valid JSON or the printer or device is empty.
DELETE FROM printer_departments
 WHERE PrinterID = :sPrinterID AND DeviceID = :sDeviceID
   AND :sPrinterID <> '' AND :sDeviceID <> '' AND json_valid(:sDepartments);
INSERT INTO printer_departments (PrinterID, DepartmentID, DeviceID, SelectCheck)
SELECT :sPrinterID, CAST(json_extract(j.value, '$.DepartmentID') AS TEXT), :sDeviceID,
       CASE WHEN json_extract(j.value, '$.SelectCheck') = '1' THEN '1' ELSE '0' END
  FROM json_each(CASE WHEN json_valid(:sDepartments) THEN :sDepartments ELSE '[]' END) AS j
 WHERE :sPrinterID <> '' AND :sDeviceID <> ''
   AND coalesce(CAST(json_extract(j.value, '$.DepartmentID') AS TEXT), '') <> ''
ON CONFLICT (PrinterID, DepartmentID, DeviceID) DO UPDATE SET SelectCheck = excluded.SelectCheck;
SELECT CASE WHEN :sPrinterID <> '' AND :sDeviceID <> '' AND json_valid(:sDepartments)
            THEN 'REPLACE-COMPLETE' ELSE 'REPLACE-ERROR' END;
