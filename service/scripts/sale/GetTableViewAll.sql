-- reply: list
-- Every active table; the counter's default table reports Status "D".
SELECT CASE WHEN IsPosDefault = 'Y' THEN 'D' ELSE Status END AS Status, TableNo AS RecordID, Description
  FROM dining_table WHERE Status = 'A'
 ORDER BY SortID, RecordID;
