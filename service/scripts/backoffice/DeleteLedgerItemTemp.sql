-- reply: none
DELETE FROM ledger_temp WHERE RecordID = :sRecordID AND UserName = :sUserName;
