-- reply: list
SELECT CAST(OptionID AS TEXT) AS RecordID, Item, Description, Charge
  FROM option_item WHERE OptionID = :sRecordID AND Status = 'A'
 ORDER BY CAST(Item AS INTEGER), ItemID;
