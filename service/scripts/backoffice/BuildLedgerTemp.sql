-- reply: text
-- The working list lives in ledger_temp; a list left from an unsaved session
-- is kept so that nothing typed is lost.
SELECT CASE WHEN :sUserName = '' THEN 'ERROR' ELSE 'OK' END;
