-- reply: list
-- The lines of one stock document in their order.
SELECT CAST(ItemNo AS TEXT) AS Item, Description, Qty, Cost, Price
  FROM stock_detail
 WHERE DocNo = :sDocNo
 ORDER BY ItemNo;
