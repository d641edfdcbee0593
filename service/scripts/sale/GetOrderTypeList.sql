-- reply: list
SELECT CAST(RecordID AS TEXT) AS RecordID, Description FROM order_type WHERE Status = 'A'
 ORDER BY SortID, RecordID;
