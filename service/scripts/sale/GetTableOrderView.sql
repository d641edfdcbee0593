-- reply: list
-- Tables with the totals of their open orders. sShowTable "1" or "Y" lists
-- every active table (a free one with Total_Amount "0"), anything else only
-- the tables with open orders. A zone id limits the list to its tables.
WITH open_orders AS (
  SELECT TableNo, SUM(CAST(PersonQTY AS INTEGER)) AS Persons,
         SUM(CAST(OrderAmount AS REAL)) AS Total, SUM(CAST(DiscountAmount AS REAL)) AS Discount,
         SUM(CAST(AllowDiscountAmount AS REAL)) AS Allow, MAX(CustomerCode) AS CustomerCode
    FROM order_header WHERE OrderStatus = 'A' GROUP BY TableNo
)
SELECT t.TableNo, t.Description AS TableName,
       CAST(COALESCE(o.Persons, 0) AS TEXT) AS PersonQty,
       CASE WHEN o.TableNo IS NULL THEN '0' ELSE printf('%.2f', o.Total) END AS Total_Amount,
       CASE WHEN o.TableNo IS NULL THEN '0' ELSE printf('%.2f', o.Discount) END AS Discount_Amount,
       CASE WHEN o.TableNo IS NULL THEN '0' ELSE printf('%.2f', o.Allow) END AS Allow_Discount_Amount,
       COALESCE(o.CustomerCode, '') AS CustomerCode
  FROM dining_table t LEFT JOIN open_orders o ON o.TableNo = t.TableNo
 WHERE t.Status = 'A'
   AND (:sShowTable IN ('1', 'Y') OR o.TableNo IS NOT NULL)
   AND (:sZoneID = '' OR t.RecordID IN (SELECT TableID FROM zone_table
                                         WHERE CAST(ZoneID AS TEXT) = :sZoneID AND SelectCheck = '1'))
 ORDER BY t.SortID, t.RecordID;
