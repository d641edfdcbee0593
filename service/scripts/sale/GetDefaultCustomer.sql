-- reply: list
-- The customer of a sale without a chosen one.
SELECT CAST(RecordID AS TEXT) AS RecordID, Status, RecordType, CustomerCode, CustomerName, Address, Phone, CustomerType, DiscountType, DiscountPercent, CreditTerm, Remark, ImageFileName, Latitude, Longitude
  FROM customer WHERE IsDefault = 'Y' ORDER BY RecordID LIMIT 1;
