-- reply: list
SELECT Status, RecordID, Description, SortID
  FROM order_type WHERE Status = 'A' ORDER BY SortID, RecordID;
