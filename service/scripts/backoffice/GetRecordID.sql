-- reply: object
-- Hands out the next printer id; never the same one twice, and never one
-- already used by a stored printer.
INSERT INTO bo_record_counters (RecordType, LastID)
SELECT :sRecordType, 0 WHERE :sRecordType IN ('PrinterID')
ON CONFLICT (RecordType) DO NOTHING;
UPDATE bo_record_counters
   SET LastID = max(LastID, (SELECT coalesce(max(RecordID), 0) FROM printer)) + 1
 WHERE RecordType = :sRecordType;
SELECT CAST(LastID AS TEXT) AS RecordID FROM bo_record_counters WHERE RecordType = :sRecordType;
