-- reply: none
INSERT INTO stock_header (DocNo, DocType, DocRefer, DeviceID, UserName, DocDate)
SELECT :sStockNo, :sDocType, :sDocRefer, :sDeviceID, :sUserName, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE :sStockNo <> '' AND :sDocType <> ''
ON CONFLICT (DocNo) DO NOTHING;
