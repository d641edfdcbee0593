-- reply: list
SELECT CAST(RecordID AS TEXT) AS RecordID, Status, RecordType, CustomerCode, CustomerName, Address, Phone, CustomerType, DiscountType, DiscountPercent, CreditTerm, Remark, ImageFileName, Latitude, Longitude
  FROM customer WHERE CustomerCode = :sCustomerCode;
