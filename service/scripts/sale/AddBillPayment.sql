-- reply: text
-- refuse: unchanged
-- One payment line of a receipt; a repeated line number is refused.
INSERT INTO bill_payment (UpdateType, DocNo, ItemNo, Description, PayAmount, PayType, ReferNo, Status)
SELECT :sUpdateType, :sDocNo, CAST(:sItemNo AS INTEGER), :sDescription, :sPayAmount, :sPayType, :sReferNo, 'A'
 WHERE :sDocNo <> '' AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*'
ON CONFLICT (UpdateType, DocNo, ItemNo) DO NOTHING;
SELECT CASE WHEN changes() > 0 THEN 'OK' ELSE 'NO-CHANGE' END;
