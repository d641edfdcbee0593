-- reply: text
-- Master-data save: record id "-1" adds, any other renames. A duplicate is
-- the same name among active rows. The outcome is decided before anything
-- changes and answered as the result code.
INSERT OR REPLACE INTO bo_save_result (id, code) VALUES (1, CASE
  WHEN :sRecordID = '-1' THEN CASE
    WHEN trim(:sDescription) = '' THEN 'ADD-NO-CHANGE'
    WHEN EXISTS (SELECT 1 FROM order_type WHERE Status = 'A' AND Description = trim(:sDescription)) THEN 'ADD-ERROR-DUPLICATE'
    ELSE 'ADD-COMPLETE' END
  WHEN NOT EXISTS (SELECT 1 FROM order_type WHERE RecordID = :sRecordID) THEN ''
  WHEN trim(:sDescription) = ''
    OR EXISTS (SELECT 1 FROM order_type WHERE RecordID = :sRecordID AND Description = trim(:sDescription)) THEN 'UPDATE-NO-CHANGE'
  WHEN EXISTS (SELECT 1 FROM order_type WHERE Status = 'A' AND RecordID <> :sRecordID AND Description = trim(:sDescription))
    THEN 'UPDATE-ERROR-DUPLICATE'
  ELSE 'UPDATE-COMPLETE' END);
INSERT INTO order_type (Description, Status, SortID)
SELECT trim(:sDescription), 'A', (SELECT coalesce(max(SortID), 0) + 1 FROM order_type)
 WHERE (SELECT code FROM bo_save_result WHERE id = 1) = 'ADD-COMPLETE';
UPDATE order_type SET Description = trim(:sDescription)
 WHERE RecordID = :sRecordID AND (SELECT code FROM bo_save_result WHERE id = 1) = 'UPDATE-COMPLETE';
SELECT code FROM bo_save_result WHERE id = 1;
