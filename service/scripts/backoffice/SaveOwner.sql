-- reply: list
-- Only the shop record (owner id "1") is written; the other keys of the
-- record stay as they are.
INSERT INTO owner (OwnerID) SELECT '1' WHERE :sOwnerID = '1' ON CONFLICT (OwnerID) DO NOTHING;
UPDATE owner
   SET Name = :sOwnerName, Address1 = :sAddress1, Address2 = :sAddress2, ZipCode = :sZipCode,
       Phone = :sPhone, Email = :sEmail, TaxID = :sTaxID, TaxType = :sTaxType, TaxRate = :sTaxRate,
       DateFormat = :sDateFormat, ServiceCharge = :sServiceCharge, SelfOrder = :sSelfOrder,
       CrossPrintOrder = :sCrossPrintOrder, CrossPrintReceipt = :sCrossPrintReceipt,
       ReceiptMixItem = :sReceiptMixItem, pos_print_order = :sPrintOrder,
       pos_checkout_show_kds = :sShowKDS, OpenDrawer = :sOpenDrawer, OrderShowTable = :sShowTable
 WHERE OwnerID = :sOwnerID AND :sOwnerID = '1';
-- The reply is a JSON list the app does not read.
SELECT 1 AS Result WHERE 0;
