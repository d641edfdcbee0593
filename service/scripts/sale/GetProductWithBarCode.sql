-- reply: list
-- The active product whose own bar code, or one of whose choice rows' bar
-- code, is sBarCode.
SELECT CAST(p.RecordID AS TEXT) AS RecordID, p.ProductName, p.OptionID
  FROM product p
 WHERE p.Status = 'A' AND :sBarCode <> ''
   AND (p.BarCode = :sBarCode
        OR EXISTS (SELECT 1 FROM product_choice c WHERE c.ProductID = CAST(p.RecordID AS TEXT)
                   AND c.Status = 'A' AND c.BarCode = :sBarCode))
 ORDER BY p.RecordID;
