-- reply: list
SELECT OwnerID, Name, Branch, Address1, Address2, ZipCode, Phone, Fax, Email, TaxID, TaxRate, TaxType,
       DocTitle, CurrencyType, DocNo, mPOS, mPOSMerchant, PromptPayNo, PromptPayName, logo_header,
       DateFormat, ServiceCharge, ServiceChargeType, SelfOrder, IP, CloseOrder, pos_checkout_show_kds,
       pos_print_order, ReceiptMixItem, OpenDrawer, OrderShowTable, CrossPrintOrder, CrossPrintReceipt
FROM owner WHERE OwnerID = :sOwnerID;
