-- reply: none
UPDATE option_group SET Status = 'I' WHERE RecordID = :sRecordID;
