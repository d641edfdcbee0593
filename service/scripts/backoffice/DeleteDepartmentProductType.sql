-- reply: none
DELETE FROM department_product_type WHERE ProductTypeID = :sRecordID;
