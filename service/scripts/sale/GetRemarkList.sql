-- reply: list
SELECT CAST(RecordID AS TEXT) AS RecordID, Description FROM remark WHERE Status = 'A'
 ORDER BY SortID, RecordID;
