-- reply: text
DELETE FROM daily_sale_accu WHERE SaleDate BETWEEN :sDateFrom AND :sDateTo;
SELECT 'DELETE-COMPLETE';
