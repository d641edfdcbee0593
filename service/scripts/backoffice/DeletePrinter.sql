-- reply: none
DELETE FROM printer WHERE RecordID = :sRecordID AND DeviceID = :sDeviceID;
