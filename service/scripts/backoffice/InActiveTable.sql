-- reply: none
UPDATE dining_table SET Status = 'I' WHERE RecordID = :sRecordID AND IsPosDefault <> 'Y';
