-- reply: text
-- sMode "A" adds an item (numbered after the group's last one), "E" changes the
-- item of that number. A duplicate is the same name in the same group.
INSERT OR REPLACE INTO bo_save_result (id, code) VALUES (1, CASE
  WHEN NOT EXISTS (SELECT 1 FROM option_group WHERE RecordID = :sRecordID) THEN ''
  WHEN :sMode = 'A' THEN CASE
    WHEN trim(:sDescription) = '' THEN 'ADD-NO-CHANGE'
    WHEN EXISTS (SELECT 1 FROM option_item WHERE OptionID = :sRecordID AND Status = 'A'
                    AND Description = trim(:sDescription)) THEN 'ADD-ERROR-DUPLICATE'
    ELSE 'ADD-COMPLETE' END
  WHEN :sMode = 'E' THEN CASE
    WHEN NOT EXISTS (SELECT 1 FROM option_item WHERE OptionID = :sRecordID AND Item = :sItem) THEN ''
    WHEN trim(:sDescription) = ''
      OR EXISTS (SELECT 1 FROM option_item WHERE OptionID = :sRecordID AND Item = :sItem
                    AND Description = trim(:sDescription) AND Charge = :sCharge) THEN 'UPDATE-NO-CHANGE'
    WHEN EXISTS (SELECT 1 FROM option_item WHERE OptionID = :sRecordID AND Status = 'A' AND Item <> :sItem
                    AND Description = trim(:sDescription)) THEN 'UPDATE-ERROR-DUPLICATE'
    ELSE 'UPDATE-COMPLETE' END
  ELSE '' END);
INSERT INTO option_item (OptionID, Item, Description, Charge, Status)
SELECT CAST(:sRecordID AS INTEGER),
       CAST((SELECT coalesce(max(CAST(Item AS INTEGER)), 0) + 1 FROM option_item WHERE OptionID = :sRecordID) AS TEXT),
       trim(:sDescription), :sCharge, 'A'
 WHERE (SELECT code FROM bo_save_result WHERE id = 1) = 'ADD-COMPLETE';
UPDATE option_item SET Description = trim(:sDescription), Charge = :sCharge
 WHERE OptionID = :sRecordID AND Item = :sItem
   AND (SELECT code FROM bo_save_result WHERE id = 1) = 'UPDATE-COMPLETE';
SELECT code FROM bo_save_result WHERE id = 1;
