-- reply: none
-- "1" marks a product as a favourite, "0" unmarks it; other values change nothing.
UPDATE product SET Favorites = :sFavor
 WHERE :sFavor IN ('0', '1') AND (ProductCode = :sProductCode OR CAST(RecordID AS TEXT) = :sProductCode)
   AND :sProductCode <> '';
