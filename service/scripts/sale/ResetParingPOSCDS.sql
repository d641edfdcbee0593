-- reply: none
UPDATE customer_display SET ParingCode = '', TargetID = '', PairDescription = '', UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
