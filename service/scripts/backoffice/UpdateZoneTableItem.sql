-- reply: none
INSERT INTO zone_table (ZoneID, TableID, SelectCheck)
SELECT z.RecordID, t.RecordID, CASE WHEN :sSelectCheck = '1' THEN '1' ELSE '0' END
  FROM dining_zone z, dining_table t
 WHERE z.RecordID = :sZoneID AND t.RecordID = :sTableID
ON CONFLICT (ZoneID, TableID) DO UPDATE SET SelectCheck = excluded.SelectCheck;
