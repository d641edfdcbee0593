-- reply: list
SELECT Status, RecordID, Description, SortID
  FROM department WHERE Status = 'A' ORDER BY SortID, RecordID;
