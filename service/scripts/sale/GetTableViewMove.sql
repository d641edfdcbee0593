-- reply: list
-- The active tables an order on sTableNo can be moved to.
SELECT TableNo AS RecordID, Description FROM dining_table
 WHERE Status = 'A' AND TableNo <> :sTableNo
 ORDER BY SortID, RecordID;
