-- reply: text
DELETE FROM printer WHERE RecordID = :sRecordID AND DeviceID = :sDeviceID;
SELECT CASE WHEN changes() > 0 THEN 'DELETE-COMPLETE' ELSE 'DELETE-NO-CHANGE' END;
