-- reply: text
-- Master-data save: record id "-1" adds, any other renames. A duplicate is
-- the same name among active rows. The outcome is decided before anything
-- changes and answered as the result code.
INSERT OR REPLACE INTO bo_save_result (id, code) VALUES (1, CASE
  WHEN :sRecordID = '-1' THEN CASE
    WHEN trim(:sDescription) = '' THEN 'ADD-NO-CHANGE'
    WHEN EXISTS (SELECT 1 FROM option_group WHERE Status = 'A' AND OptionName = trim(:sDescription)) THEN 'ADD-ERROR-DUPLICATE'
    ELSE 'ADD-COMPLETE' END
  WHEN NOT EXISTS (SELECT 1 FROM option_group WHERE RecordID = :sRecordID) THEN ''
  WHEN trim(:sDescription) = ''
    OR EXISTS (SELECT 1 FROM option_group WHERE RecordID = :sRecordID AND OptionName = trim(:sDescription)) THEN 'UPDATE-NO-CHANGE'
  WHEN EXISTS (SELECT 1 FROM option_group WHERE Status = 'A' AND RecordID <> :sRecordID AND OptionName = trim(:sDescription))
    THEN 'UPDATE-ERROR-DUPLICATE'
  ELSE 'UPDATE-COMPLETE' END);
INSERT INTO option_group (OptionName, Status)
SELECT trim(:sDescription), 'A'
 WHERE (SELECT code FROM bo_save_result WHERE id = 1) = 'ADD-COMPLETE';
UPDATE option_group SET OptionName = trim(:sDescription)
 WHERE RecordID = :sRecordID AND (SELECT code FROM bo_save_result WHERE id = 1) = 'UPDATE-COMPLETE';
SELECT code FROM bo_save_result WHERE id = 1;
