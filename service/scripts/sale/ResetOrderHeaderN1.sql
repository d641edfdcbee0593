-- reply: text
-- As ResetOrderHeader, but the kitchen display keeps the orders' rows until
-- the kitchen clears them (shops that show paid counter sales in the kitchen).
UPDATE order_header SET OrderStatus = 'C' WHERE TableNo = :sTableNo AND OrderStatus = 'A' AND :sTableNo <> '';
SELECT CAST(changes() AS TEXT);
