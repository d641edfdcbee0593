-- reply: none
-- The pairing code the terminal shows; a display that enters it pairs.
INSERT INTO customer_display (SourceID) SELECT :sSourceID WHERE :sSourceID <> '' ON CONFLICT (SourceID) DO NOTHING;
UPDATE customer_display
   SET ParingCode = :sParingCode, TargetID = :sTargetID, PairDescription = :sDescription, UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
