-- reply: list
-- The active items of an option group.
SELECT CAST(i.ItemID AS TEXT) AS RecordID, i.Description, i.Charge,
       COALESCE(g.OptionName, '') AS OptionName, i.Status
  FROM option_item i LEFT JOIN option_group g ON g.RecordID = i.OptionID
 WHERE CAST(i.OptionID AS TEXT) = :sRecordID AND i.Status = 'A'
 ORDER BY CAST(i.Item AS INTEGER), i.ItemID;
