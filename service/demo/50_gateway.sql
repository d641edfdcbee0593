-- An online payment type through the stand-in gateway, for the demo
-- merchant M0001 of the maker's records. Its payment page has Pay and Fail
-- buttons; the link is paid only when the gateway says so.
INSERT OR IGNORE INTO payment_type (RecordID, Status, Description, AccountID, Sender, AccountName, Remark, Type,
  SortID, QrCode, PaymentGateway) VALUES
  (5, 'A', 'ชำระออนไลน์ Online', 'M0001', '', 'Brontel Demo Kitchen', '', 'AP', 5, '', 'PaySolution');
