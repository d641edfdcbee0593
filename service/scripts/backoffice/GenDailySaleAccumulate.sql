-- reply: text
-- One day's sale and cost; a later post for the same day replaces it.
INSERT INTO daily_sale_accu (SaleDate, SaleCents, CostCents)
SELECT :sDate, CAST(round(CAST(:sSale AS REAL) * 100) AS INTEGER), CAST(round(CAST(:sCost AS REAL) * 100) AS INTEGER)
 WHERE date(:sDate, '+0 days') = :sDate
ON CONFLICT (SaleDate) DO UPDATE SET SaleCents = excluded.SaleCents, CostCents = excluded.CostCents;
SELECT CASE WHEN changes() > 0 THEN 'UPDATE-COMPLETE' ELSE 'UPDATE-ERROR' END;
