-- reply: none
-- The payment result of a saved bill.
INSERT INTO customer_display (SourceID) SELECT :sSourceID WHERE :sSourceID <> '' ON CONFLICT (SourceID) DO NOTHING;
UPDATE customer_display
   SET DocNo = :sDocNo, PayWith = :sPayWith, ProductAmount = :sProductAmount,
       ReceiveAmount = :sReceiveAmount, ChangeAmount = :sChangeAmount, UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
