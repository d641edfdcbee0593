-- reply: text
UPDATE app_user SET ImageFileName = :sImageFile WHERE RecordID = :sRecordID;
SELECT CASE WHEN changes() > 0 THEN 'UPDATE-COMPLETE' ELSE 'UPDATE-NO-CHANGE' END;
