-- reply: text
UPDATE product SET Status = 'I' WHERE RecordID = :sRecordID;
SELECT CASE WHEN changes() > 0 THEN 'UPDATE-COMPLETE' ELSE 'UPDATE-NO-CHANGE' END;
