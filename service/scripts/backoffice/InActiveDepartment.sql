-- reply: none
UPDATE department SET Status = 'I' WHERE RecordID = :sRecordID;
