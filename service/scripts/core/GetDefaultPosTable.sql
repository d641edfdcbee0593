-- reply: object
-- The table counter sales are recorded on ("" when the shop has none).
SELECT COALESCE((SELECT TableNo FROM dining_table WHERE IsPosDefault = 'Y' AND Status = 'A'
                 ORDER BY SortID, RecordID LIMIT 1), '') AS TableNo;
