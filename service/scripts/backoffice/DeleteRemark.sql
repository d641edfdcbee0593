-- reply: none
DELETE FROM remark WHERE RecordID = :sRecordID;
