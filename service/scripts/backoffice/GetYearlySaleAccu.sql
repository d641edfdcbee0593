-- reply: list
-- Years "yyyy" from sDateFrom to sDateTo.
SELECT substr(SaleDate, 1, 4) AS DATE,
       printf('%.2f', sum(SaleCents) / 100.0) AS SALE,
       printf('%.2f', sum(CostCents) / 100.0) AS COST
  FROM daily_sale_accu
 WHERE substr(SaleDate, 1, 4) BETWEEN :sDateFrom AND :sDateTo
 GROUP BY substr(SaleDate, 1, 4)
 ORDER BY DATE;
