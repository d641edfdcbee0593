-- reply: text
-- A number is written once: a repeated post changes nothing.
INSERT INTO ledger_header (DocNo, UserName, Status, Income, Cash)
SELECT :sDocNo, :sUserName, CASE WHEN :sStatus = '' THEN 'A' ELSE :sStatus END, :sIncome, :sCash
 WHERE :sDocNo <> ''
ON CONFLICT (DocNo) DO NOTHING;
SELECT CASE WHEN changes() > 0 THEN 'ADD-COMPLETE' ELSE 'ADD-NO-CHANGE' END;
