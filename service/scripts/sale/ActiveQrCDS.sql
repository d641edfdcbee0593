-- reply: none
-- Shows a payment QR request on the terminal's display.
INSERT INTO customer_display (SourceID) SELECT :sSourceID WHERE :sSourceID <> '' ON CONFLICT (SourceID) DO NOTHING;
UPDATE customer_display
   SET QrActive = 'Y', AccountID = :sAccountID, AccountName = :sName, QrRemark = :sRemark,
       QrAmount = :sAmount, UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
