-- reply: list
-- The total of the open (ordered, not yet paid) orders, one row.
SELECT printf('%.2f', COALESCE(SUM(CAST(OrderAmount AS REAL)), 0)) AS OrderAmount
FROM order_header WHERE OrderStatus = 'A';
