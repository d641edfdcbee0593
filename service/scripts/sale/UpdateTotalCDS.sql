-- reply: none
-- The three label and value pairs at the foot of the terminal's display.
INSERT INTO customer_display (SourceID) SELECT :sSourceID WHERE :sSourceID <> '' ON CONFLICT (SourceID) DO NOTHING;
UPDATE customer_display
   SET FooterText1 = :sFooterText1, FooterValue1 = :sFooterValue1,
       FooterText2 = :sFooterText2, FooterValue2 = :sFooterValue2,
       FooterText3 = :sFooterText3, FooterValue3 = :sFooterValue3, UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
