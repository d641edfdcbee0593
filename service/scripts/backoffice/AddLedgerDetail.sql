-- reply: none
INSERT INTO ledger_detail (DocNo, ItemNo, UserName, Status, PayType, Description, Amount)
SELECT :sDocNo, CAST(:sItemNo AS INTEGER), :sUserName, CASE WHEN :sStatus = '' THEN 'A' ELSE :sStatus END,
       :sPayType, :sDescription, :sAmount
 WHERE :sDocNo <> '' AND CAST(CAST(:sItemNo AS INTEGER) AS TEXT) = :sItemNo;
