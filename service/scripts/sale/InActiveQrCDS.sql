-- reply: none
-- Ends the QR request and the payment result on the terminal's display.
UPDATE customer_display
   SET QrActive = 'N', AccountID = '', AccountName = '', QrRemark = '', QrAmount = '',
       DocNo = '', PayWith = '', ProductAmount = '', ReceiveAmount = '', ChangeAmount = '', UpdatedAt = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE SourceID = :sSourceID;
