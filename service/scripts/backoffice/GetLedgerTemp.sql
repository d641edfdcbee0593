-- reply: list
SELECT RecordID, UpdateType, PayType, Description, Amount
  FROM ledger_temp WHERE UserName = :sUserName ORDER BY RecordID;
