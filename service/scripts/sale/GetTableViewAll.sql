-- reply: list
SELECT Status, TableNo AS RecordID, Description FROM dining_table WHERE Status = 'A'
 ORDER BY SortID, RecordID;
