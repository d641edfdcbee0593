-- reply: none
INSERT INTO ledger_header (DocNo, UserName, Status, Income, Cash)
SELECT :sDocNo, :sUserName, CASE WHEN :sStatus = '' THEN 'A' ELSE :sStatus END, :sIncome, :sCash
 WHERE :sDocNo <> '';
