-- reply: none
DELETE FROM ledger_temp WHERE UserName = :sUserName;
