-- reply: list
SELECT UpdateType, PayType, Description, DocNo, CAST(ItemNo AS TEXT) AS ItemNo, PayAmount, ReferNo FROM bill_payment
 WHERE UpdateType = :sUpdateType AND DocNo = :sBillNo ORDER BY ItemNo;
