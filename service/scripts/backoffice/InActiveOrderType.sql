-- reply: none
UPDATE order_type SET Status = 'I' WHERE RecordID = :sRecordID;
