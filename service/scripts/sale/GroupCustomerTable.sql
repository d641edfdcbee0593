-- reply: text
-- How many different customers the table's open orders have.
SELECT CAST(COUNT(DISTINCT CustomerCode) AS TEXT) FROM order_header
 WHERE TableNo = :sTableNo AND OrderStatus = 'A';
