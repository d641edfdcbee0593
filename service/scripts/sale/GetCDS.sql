-- reply: list
-- What the terminal's customer display shows now (read by the display).
SELECT SourceID, FooterText1, FooterValue1, FooterText2, FooterValue2, FooterText3, FooterValue3,
       QrActive, AccountID, AccountName, QrRemark, QrAmount, DocNo, PayWith, ProductAmount,
       ReceiveAmount, ChangeAmount, TargetID, PairDescription, ParingCode, UpdatedAt
  FROM customer_display WHERE SourceID = :sSourceID;
