-- reply: list
-- The stock movements of one product item between two times
-- ("yyyy-MM-dd HH:mm:ss"), oldest first.
SELECT h.DocType, h.DocNo, h.DocRefer, h.DocDate, substr(h.DocDate, 12, 8) AS DocTime, h.UserName,
       d.BefQty, d.Qty, d.Cost, d.Price
  FROM stock_detail d
  JOIN stock_header h ON h.DocNo = d.DocNo
 WHERE d.ProductItem = :sItem AND h.DocDate >= :sDateFrom AND h.DocDate <= :sDateTo
 ORDER BY h.DocDate, h.DocNo, d.ItemNo;
