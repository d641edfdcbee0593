-- reply: list
SELECT Status, CAST(RecordID AS TEXT) AS RecordID, Description, CAST(SortID AS TEXT) AS SortID
  FROM dining_zone WHERE Status = 'A'
 ORDER BY SortID, RecordID;
