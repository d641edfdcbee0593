-- reply: none
INSERT INTO stock_detail (DocNo, ItemNo, DocType, ProductID, ProductItem, Description, BefQty, Qty, Cost, Price)
SELECT :sStockNo, CAST(:sItemNo AS INTEGER), :sDocType, :sProductID, :sProductItem, :sDescription,
       :sQtyForward, :sQty, :sCost, :sPrice
 WHERE :sStockNo <> '' AND :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*'
ON CONFLICT (DocNo, ItemNo) DO NOTHING;
