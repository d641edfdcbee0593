-- reply: none
UPDATE payment_type SET Status = 'I' WHERE RecordID = :sRecordID;
