-- reply: none
-- One day's sale and cost; the day as "yyyy-MM-dd" or as the "dd/MM/yyyy"
-- that GetDailySale answers in DATE. The service keeps one total per day: the
-- receipt manager posts its day at every load, so a later post replaces it.
DELETE FROM daily_sale_accu
 WHERE SaleDate = (SELECT CASE WHEN :sDate GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                               THEN substr(:sDate, 7, 4) || '-' || substr(:sDate, 4, 2) || '-' || substr(:sDate, 1, 2)
                               ELSE :sDate END);
INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents)
SELECT d, CAST(round(CAST(:sSale AS REAL) * 100) AS INTEGER), CAST(round(CAST(:sCost AS REAL) * 100) AS INTEGER)
  FROM (SELECT CASE WHEN :sDate GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                    THEN substr(:sDate, 7, 4) || '-' || substr(:sDate, 4, 2) || '-' || substr(:sDate, 1, 2)
                    ELSE :sDate END AS d)
 WHERE date(d, '+0 days') = d;
