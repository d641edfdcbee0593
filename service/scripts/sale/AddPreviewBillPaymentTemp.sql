-- reply: none
-- A repeated line is a second row: the check list is written again only
-- after BuildPreviewBill*Temp cleared its number.
INSERT INTO preview_bill_payment (DeviceID, UpdateType, DocNo, ItemNo, Description, PayAmount, PayType, ReferNo)
SELECT :sDeviceID, :sUpdateType, :sDocNo, CAST(:sItemNo AS INTEGER), :sDescription, :sPayAmount, :sPayType, :sReferNo
 WHERE :sDocNo <> '' AND :sDeviceID <> '' AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*';
