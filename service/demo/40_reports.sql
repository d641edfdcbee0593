-- The menu takes part in the best-selling ranking, all but the last dish, so
-- that "selected items only" shows a difference.
UPDATE product SET Rank = 'Y'
 WHERE Status = 'A' AND RecordID <> (SELECT max(RecordID) FROM product WHERE Status = 'A');
