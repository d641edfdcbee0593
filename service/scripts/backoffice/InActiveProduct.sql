-- reply: none
UPDATE product SET Status = 'I' WHERE RecordID = :sRecordID;
