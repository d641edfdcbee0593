-- reply: none
-- New totals of an open order after one of its lines was cancelled.
UPDATE order_header
   SET OrderAmount = :sOrderAmount, AllowDiscountAmount = :sAllowDiscountAmount,
       DiscountPercent = :sDiscountPercent, DiscountAmount = :sDiscountAmount
 WHERE OrderID = :sOrderID AND OrderStatus = 'A';
