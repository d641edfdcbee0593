-- reply: none
-- One day's sale and cost; the day as "yyyy-MM-dd" or as the "dd/MM/yyyy"
-- that GetDailySale answers in DATE. Every post adds a row: the daily report
-- deletes its range first, and the monthly and yearly sums count every row.
INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents)
SELECT d, CAST(round(CAST(:sSale AS REAL) * 100) AS INTEGER), CAST(round(CAST(:sCost AS REAL) * 100) AS INTEGER)
  FROM (SELECT CASE WHEN :sDate GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                    THEN substr(:sDate, 7, 4) || '-' || substr(:sDate, 4, 2) || '-' || substr(:sDate, 1, 2)
                    ELSE :sDate END AS d)
 WHERE date(d, '+0 days') = d;
