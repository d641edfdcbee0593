-- reply: list
SELECT UpdateType, PayType, Description, DocNo, CAST(ItemNo AS TEXT) AS ItemNo, PayAmount, ReferNo FROM preview_bill_payment
 WHERE DeviceID = :sDeviceID AND DocNo = :sBillNo AND UpdateType = :sUpdateType
 ORDER BY ItemNo;
