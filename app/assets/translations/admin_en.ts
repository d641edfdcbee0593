<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="admin.AccountNotSaved">
        <source>The account was not saved (the user name may be taken). Nothing was lost: check it and try again.</source>
        <translation>The account was not saved (the user name may be taken). Nothing was lost: check it and try again.</translation>
    </message>
    <message id="admin.ErrorLoadingOwnerInfo">
        <source>Error loading owner info: </source>
        <translation>Error loading owner info: </translation>
    </message>
    <message id="admin.ErrorPrefix">
        <source>Error: </source>
        <translation>Error: </translation>
    </message>
    <message id="admin.FailedToSaveOwnerInfo">
        <source>Exception: Failed to save owner info</source>
        <translation>Exception: Failed to save owner info</translation>
    </message>
    <message id="admin.PasswordRequired">
        <source>A new account needs a password.</source>
        <translation>A new account needs a password.</translation>
    </message>
    <message id="admin.PaymentTypeNotSaved">
        <source>The payment type was not saved. Nothing was lost: try again.</source>
        <translation>The payment type was not saved. Nothing was lost: try again.</translation>
    </message>
    <message id="admin.PictureNotSaved">
        <source>The account was saved, but its picture was not uploaded.</source>
        <translation>The account was saved, but its picture was not uploaded.</translation>
    </message>
    <message id="app.AccessOrder">
        <source>May take orders</source>
        <translation>May take orders</translation>
    </message>
    <message id="app.AccessReceipt">
        <source>May take payment</source>
        <translation>May take payment</translation>
    </message>
    <message id="app.AccountID">
        <source>Account ID</source>
        <translation>Account ID</translation>
    </message>
    <message id="app.AccountName">
        <source>Account name</source>
        <translation>Account name</translation>
    </message>
    <message id="app.Address">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="app.Address1">
        <source>Address line 1</source>
        <translation>Address line 1</translation>
    </message>
    <message id="app.Address2">
        <source>Address line 2</source>
        <translation>Address line 2</translation>
    </message>
    <message id="app.AllTable">
        <source>All tables</source>
        <translation>All tables</translation>
    </message>
    <message id="app.AllType">
        <source>All payment types</source>
        <translation>All payment types</translation>
    </message>
    <message id="app.Bank">
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message id="app.CancelReceipt">
        <source>May cancel receipts</source>
        <translation>May cancel receipts</translation>
    </message>
    <message id="app.CashEffectPayment">
        <source>Cash payments open the cash drawer and count in the cash book.</source>
        <translation>Cash payments open the cash drawer and count in the cash book.</translation>
    </message>
    <message id="app.CashOnly">
        <source>Cash only</source>
        <translation>Cash only</translation>
    </message>
    <message id="app.Change">
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message id="app.CreditCard">
        <source>Credit card</source>
        <translation>Credit card</translation>
    </message>
    <message id="app.CrossPlatform">
        <source>Other devices</source>
        <translation>Other devices</translation>
    </message>
    <message id="app.CrossPrintOrder">
        <source>Print orders from other devices</source>
        <translation>Print orders from other devices</translation>
    </message>
    <message id="app.CrossPrintReceipt">
        <source>Print receipts from other devices</source>
        <translation>Print receipts from other devices</translation>
    </message>
    <message id="app.CustomerCode">
        <source>Customer code</source>
        <translation>Customer code</translation>
    </message>
    <message id="app.CustomerName">
        <source>Customer name</source>
        <translation>Customer name</translation>
    </message>
    <message id="app.DateFormat">
        <source>Date format</source>
        <translation>Date format</translation>
    </message>
    <message id="app.DiscountPercent">
        <source>Discount %</source>
        <translation>Discount %</translation>
    </message>
    <message id="app.Email">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="app.ErrorLoading">
        <source>Could not load the data.</source>
        <translation>Could not load the data.</translation>
    </message>
    <message id="app.ErrorSaving">
        <source>Could not save.</source>
        <translation>Could not save.</translation>
    </message>
    <message id="app.ExistData">
        <source>Tables with orders</source>
        <translation>Tables with orders</translation>
    </message>
    <message id="app.Fax">
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message id="app.MoreInfo">
        <source>More information</source>
        <translation>More information</translation>
    </message>
    <message id="app.MustBeEnter">
        <source>must be entered</source>
        <translation>must be entered</translation>
    </message>
    <message id="app.OnlinePayment">
        <source>Online payment</source>
        <translation>Online payment</translation>
    </message>
    <message id="app.OnlinePaymentService">
        <source>Online payment service</source>
        <translation>Online payment service</translation>
    </message>
    <message id="app.OnlinePaymentServiceDesc">
        <source>Take card and mobile banking payments right at the table.</source>
        <translation>Take card and mobile banking payments right at the table.</translation>
    </message>
    <message id="app.OpenDrawer">
        <source>Open the cash drawer for</source>
        <translation>Open the cash drawer for</translation>
    </message>
    <message id="app.Orders">
        <source>Orders</source>
        <translation>Orders</translation>
    </message>
    <message id="app.Other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="app.OwnerInfo">
        <source>Shop information</source>
        <translation>Shop information</translation>
    </message>
    <message id="app.OwnerName">
        <source>Shop name</source>
        <translation>Shop name</translation>
    </message>
    <message id="app.POS">
        <source>Point of sale</source>
        <translation>Point of sale</translation>
    </message>
    <message id="app.PaymentServiceDesc">
        <source>Payment links and QR codes confirmed automatically.</source>
        <translation>Payment links and QR codes confirmed automatically.</translation>
    </message>
    <message id="app.PaymentServiceDesc2">
        <source>Money paid straight into the shop's account.</source>
        <translation>Money paid straight into the shop's account.</translation>
    </message>
    <message id="app.PaymentServiceDesc3">
        <source>Each payment shows on the receipt.</source>
        <translation>Each payment shows on the receipt.</translation>
    </message>
    <message id="app.Phone">
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message id="app.PromptPay">
        <source>PromptPay</source>
        <translation>PromptPay</translation>
    </message>
    <message id="app.ReceiptMixItem">
        <source>Combine equal items on receipts</source>
        <translation>Combine equal items on receipts</translation>
    </message>
    <message id="app.Seat">
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message id="app.SelfOrder">
        <source>Self order</source>
        <translation>Self order</translation>
    </message>
    <message id="app.ShowKDS">
        <source>Show on the kitchen display</source>
        <translation>Show on the kitchen display</translation>
    </message>
    <message id="app.ShowTable">
        <source>Tables shown</source>
        <translation>Tables shown</translation>
    </message>
    <message id="app.SmsNo">
        <source>SMS number</source>
        <translation>SMS number</translation>
    </message>
    <message id="app.Startup">
        <source>Start-up screen</source>
        <translation>Start-up screen</translation>
    </message>
    <message id="app.Tax">
        <source>Tax</source>
        <translation>Tax</translation>
    </message>
    <message id="app.TaxID">
        <source>Tax ID</source>
        <translation>Tax ID</translation>
    </message>
    <message id="app.TaxRate">
        <source>Tax rate</source>
        <translation>Tax rate</translation>
    </message>
    <message id="app.TaxType">
        <source>Tax type</source>
        <translation>Tax type</translation>
    </message>
    <message id="app.UpdateIP">
        <source>May change the device address</source>
        <translation>May change the device address</translation>
    </message>
    <message id="app.UserAccount">
        <source>User accounts</source>
        <translation>User accounts</translation>
    </message>
    <message id="app.ZipCode">
        <source>Postal code</source>
        <translation>Postal code</translation>
    </message>
    <message id="app.ic_1">
        <source>dd/MM/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message id="app.ic_2">
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message id="app.ic_3">
        <source>dd MMM yyyy</source>
        <translation>dd MMM yyyy</translation>
    </message>
    <message id="menu.seat">
        <source>Tables</source>
        <translation>Tables</translation>
    </message>
    <message id="menu.user_group">
        <source>User groups</source>
        <translation>User groups</translation>
    </message>
    <message id="msg.PleaseEnterAccountID">
        <source>Please enter the account ID</source>
        <translation>Please enter the account ID</translation>
    </message>
    <message id="msg.PleaseEnterAccountName">
        <source>Please enter the account name</source>
        <translation>Please enter the account name</translation>
    </message>
    <message id="msg.PleaseEnterDescription">
        <source>Please enter a description</source>
        <translation>Please enter a description</translation>
    </message>
    <message id="app.ViewImage">
        <source>View picture</source>
        <translation>View picture</translation>
    </message>
    <message id="admin.TableHasOpenOrder">
        <source>Table %1 has an open order and stays in use. Bill or cancel its orders first.</source>
        <translation>Table %1 has an open order and stays in use. Bill or cancel its orders first.</translation>
    </message>
    <message id="admin.TableOrdersNotChecked">
        <source>Table %1 stays in use: its open orders could not be checked. Try again.</source>
        <translation>Table %1 stays in use: its open orders could not be checked. Try again.</translation>
    </message>
    <message id="admin.MustBeRate">
        <source>must be a number of 0 or more, such as 7 or 6.5, without %</source>
        <translation>must be a number of 0 or more, such as 7 or 6.5, without %</translation>
    </message>
    <message id="admin.FaxNotStored">
        <source>The shop record was saved, but the fax number was not stored.</source>
        <translation>The shop record was saved, but the fax number was not stored.</translation>
    </message>
    <message id="app.ไม่มีภาษี">
        <source>No tax</source>
        <translation>No tax</translation>
    </message>
    <message id="app.รวมภาษี">
        <source>Tax included</source>
        <translation>Tax included</translation>
    </message>
    <message id="app.แยกภาษี">
        <source>Tax excluded</source>
        <translation>Tax excluded</translation>
    </message>
</context>
</TS>
