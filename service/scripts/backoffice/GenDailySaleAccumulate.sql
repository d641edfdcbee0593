-- reply: none
-- One day's sale and cost. Every post adds a row: the daily report deletes
-- its range first, and the monthly and yearly sums count every row.
INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents)
SELECT :sDate, CAST(round(CAST(:sSale AS REAL) * 100) AS INTEGER), CAST(round(CAST(:sCost AS REAL) * 100) AS INTEGER)
 WHERE date(:sDate, '+0 days') = :sDate;
