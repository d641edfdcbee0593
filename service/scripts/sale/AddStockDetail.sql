-- reply: none
-- One line of a stock document; a repeat is stored again as a second row.
-- A line of a document without a number is stored without one too.
INSERT INTO stock_detail (DocNo, ItemNo, DocType, ProductID, ProductItem, Description, BefQty, Qty, Cost, Price)
SELECT :sStockNo, CAST(:sItemNo AS INTEGER), :sDocType, :sProductID, :sProductItem, :sDescription,
       :sQtyForward, :sQty, :sCost, :sPrice
 WHERE :sItemNo <> '' AND :sItemNo NOT GLOB '*[^0-9]*';
