-- reply: list
-- The active kitchen departments as the department screen lists them.
SELECT Status, CAST(RecordID AS TEXT) AS RecordID, Description, CAST(SortID AS TEXT) AS SortID
  FROM department WHERE Status = 'A' ORDER BY SortID, RecordID;
