-- reply: list
SELECT CAST(RecordID AS TEXT) AS RecordID, Description FROM dining_zone WHERE Status = 'A'
 ORDER BY SortID, RecordID;
