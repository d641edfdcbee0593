-- reply: text
DELETE FROM option_item WHERE OptionID = :sRecordID AND Description = :sDescription;
SELECT CASE WHEN changes() > 0 THEN 'DELETE-COMPLETE' ELSE 'DELETE-NO-CHANGE' END;
