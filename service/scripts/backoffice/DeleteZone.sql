-- reply: none
DELETE FROM zone_table WHERE ZoneID = :sRecordID;
DELETE FROM dining_zone WHERE RecordID = :sRecordID;
