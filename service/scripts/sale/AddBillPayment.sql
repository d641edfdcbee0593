-- reply: text
-- One payment line of a receipt; a repeat is stored again as a second row.
INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Description, PayAmount, PayType, ReferNo, Status)
SELECT :sUpdateType, :sDocNo, CAST(:sItemNo AS INTEGER), :sDescription, :sPayAmount, :sPayType, :sReferNo, 'A'
 WHERE :sDocNo <> '' AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*';
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
