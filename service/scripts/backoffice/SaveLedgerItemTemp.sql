-- reply: text
-- An empty record id adds an entry; any other replaces that entry of the
-- same user. An amount that is not a plain signed decimal is not kept.
INSERT INTO ledger_temp (UserName, UpdateType, PayType, Description, Amount)
SELECT :sUserName, :sUpdateType, CASE WHEN :sPayType = '' THEN 'CS' ELSE :sPayType END,
       :sDescription, trim(:sAmount)
 WHERE :sRecordID = '' AND :sUserName <> ''
   AND trim(:sAmount) GLOB '*[0-9]*' AND trim(:sAmount) NOT GLOB '*[^0-9.+-]*';
UPDATE ledger_temp
   SET UpdateType = :sUpdateType, PayType = CASE WHEN :sPayType = '' THEN 'CS' ELSE :sPayType END,
       Description = :sDescription, Amount = trim(:sAmount)
 WHERE :sRecordID <> '' AND RecordID = :sRecordID AND UserName = :sUserName
   AND trim(:sAmount) GLOB '*[0-9]*' AND trim(:sAmount) NOT GLOB '*[^0-9.+-]*';
SELECT '';
