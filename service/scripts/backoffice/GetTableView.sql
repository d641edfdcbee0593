-- reply: list
-- The shop's tables; the counter-sale table is not one the screens edit.
SELECT Status, RecordID, Description, SortID
  FROM dining_table WHERE Status = 'A' AND IsPosDefault <> 'Y'
 ORDER BY SortID, RecordID;
