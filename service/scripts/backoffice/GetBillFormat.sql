-- reply: list
SELECT * FROM bill_formats WHERE DocType = :sDocType;
