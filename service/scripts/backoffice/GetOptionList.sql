-- reply: list
SELECT Status, RecordID, OptionName
  FROM option_group WHERE Status = 'A' ORDER BY RecordID;
