-- reply: list
SELECT * FROM order_formats WHERE DocType = :sDocType;
