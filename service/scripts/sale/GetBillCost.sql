-- reply: list
-- The cost of each line of a receipt (quantity x unit cost).
SELECT CAST(ItemNo AS TEXT) AS ItemNo,
       printf('%.2f', CAST(Qty AS REAL) * CAST(UnitCost AS REAL)) AS Cost
  FROM bill_detail WHERE DocNo = :sDocNo AND UpdateType IN ('POS', 'RECEIPT')
 ORDER BY ItemNo;
