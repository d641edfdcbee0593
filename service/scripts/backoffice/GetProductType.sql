-- reply: list
SELECT Status, RecordID, Description, Flag, SortID
  FROM product_type WHERE Status = 'A' ORDER BY SortID, RecordID;
