-- reply: none
-- The stored days of sDateFrom .. sDateTo ("yyyy-MM-dd"); a missing or
-- malformed day removes nothing.
DELETE FROM daily_sale_accu
 WHERE date(:sDateFrom, '+0 days') = :sDateFrom AND date(:sDateTo, '+0 days') = :sDateTo
   AND SaleDate BETWEEN :sDateFrom AND :sDateTo;
