-- reply: none
INSERT OR IGNORE INTO zone_table (ZoneID, TableID, SelectCheck)
SELECT z.RecordID, t.RecordID, '0'
  FROM dining_zone z, dining_table t
 WHERE z.RecordID = :sZoneID AND t.RecordID = :sTableID;
