-- reply: none
UPDATE product_type SET Status = 'I' WHERE RecordID = :sRecordID;
