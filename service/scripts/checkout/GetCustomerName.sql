-- reply: object
SELECT CustomerName FROM customer WHERE CustomerCode = :sCustomerCode LIMIT 1;
