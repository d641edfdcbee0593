-- reply: list
-- Every sellable product item with its on-hand quantity: of one product type
-- (sProductTypeID, "0" every type), whose name, bar code or code holds
-- sStringSearch, only those below their minimum when sLessThanMin is "Y";
-- by name, "DSC" descending.
SELECT COALESCE(t.Description, '') AS Description, i.ProductNameFull, i.ProductName, i.ProductImageFile,
       i.ProductTypeID, i.ProductID AS RecordID, i.ProductID, i.Item, i.Cost, i.Price, i.BarCode,
       CASE WHEN i.Qty = CAST(i.Qty AS INTEGER) THEN CAST(CAST(i.Qty AS INTEGER) AS TEXT)
            ELSE CAST(i.Qty AS TEXT) END AS OnHand,
       i.MinimumStock
  FROM stock_item i
  LEFT JOIN product_type t ON CAST(t.RecordID AS TEXT) = i.ProductTypeID
 WHERE (:sProductTypeID IN ('', '0') OR i.ProductTypeID = :sProductTypeID)
   AND (:sStringSearch = ''
        OR instr(lower(i.ProductNameFull), lower(:sStringSearch)) > 0
        OR instr(i.BarCode, :sStringSearch) > 0
        OR instr(lower(i.ProductCode), lower(:sStringSearch)) > 0)
   AND (:sLessThanMin <> 'Y' OR i.Qty < CAST(i.MinimumStock AS REAL))
 ORDER BY CASE WHEN :sSearchType = 'DSC' THEN NULL ELSE i.ProductNameFull END ASC,
          CASE WHEN :sSearchType = 'DSC' THEN i.ProductNameFull END DESC,
          i.ProductID, i.Item;
