-- reply: none
-- A stock document's header; a repeat is stored again as a second row. A
-- document of a type without numbers (an adjustment) comes without one and
-- is stored so.
INSERT INTO stock_header (DocNo, DocType, DocRefer, DeviceID, UserName, DocDate)
SELECT :sStockNo, :sDocType, :sDocRefer, :sDeviceID, :sUserName, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
 WHERE :sDocType <> '';
