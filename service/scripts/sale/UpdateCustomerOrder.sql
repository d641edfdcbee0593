-- reply: none
UPDATE order_header SET CustomerCode = :sCustomerCode WHERE TableNo = :sTableNo AND OrderStatus = 'A';
