-- reply: list
SELECT CAST(z.RecordID AS TEXT) AS ZoneID, z.Description AS ZoneName, CAST(t.RecordID AS TEXT) AS TableID,
       t.Description AS TableName, l.SelectCheck
  FROM zone_table l
  JOIN dining_zone z ON z.RecordID = l.ZoneID
  JOIN dining_table t ON t.RecordID = l.TableID AND t.Status = 'A'
 WHERE l.ZoneID = :sZoneID
 ORDER BY t.SortID, t.RecordID;
