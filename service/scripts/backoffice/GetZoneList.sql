-- reply: list
SELECT Status, RecordID, Description, SortID
  FROM dining_zone WHERE Status = 'A' ORDER BY SortID, RecordID;
