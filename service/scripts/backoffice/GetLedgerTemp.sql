-- reply: list
SELECT CAST(RecordID AS TEXT) AS RecordID, UpdateType, PayType, Description, Amount
  FROM ledger_temp WHERE UserName = :sUserName ORDER BY RecordID;
