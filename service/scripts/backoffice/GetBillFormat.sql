-- reply: list
-- The print record's keys, plus the editor's names for the QR switch and
-- text (QrPrint, QrPrintText) and its expanded-print switch.
SELECT b.*, b.QrCodePrint AS QrPrint, b.QrCodeLink AS QrPrintText, coalesce(e.EcoPrint, '0') AS EcoPrint
  FROM bill_formats b
  LEFT JOIN bo_bill_format_extra e ON e.DocType = b.DocType
 WHERE b.DocType = :sDocType;
