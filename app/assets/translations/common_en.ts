<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Title">
        <source>Brontel</source>
        <translation>Brontel</translation>
    </message>
    <message id="app.ALL">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="app.Amount">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="app.BarCode">
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message id="app.Cash">
        <source>Cash</source>
        <translation>Cash</translation>
    </message>
    <message id="app.CashIn">
        <source>Cash in</source>
        <translation>Cash in</translation>
    </message>
    <message id="app.CashOut">
        <source>Cash out</source>
        <translation>Cash out</translation>
    </message>
    <message id="app.Cost">
        <source>Cost</source>
        <translation>Cost</translation>
    </message>
    <message id="app.Customer">
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message id="app.Date">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="app.DateFrom">
        <source>From</source>
        <translation>From</translation>
    </message>
    <message id="app.DateTo">
        <source>To</source>
        <translation>To</translation>
    </message>
    <message id="app.Description">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="app.Discount">
        <source>Discount</source>
        <translation>Discount</translation>
    </message>
    <message id="app.DocNo">
        <source>Doc. no.</source>
        <translation>Doc. no.</translation>
    </message>
    <message id="app.Filter">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="app.NumberPeople">
        <source>Number of people</source>
        <translation>Number of people</translation>
    </message>
    <message id="app.Ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="app.Option">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="app.OrderType">
        <source>Order type</source>
        <translation>Order type</translation>
    </message>
    <message id="app.Payment">
        <source>Payment</source>
        <translation>Payment</translation>
    </message>
    <message id="app.PaymentType">
        <source>Payment type</source>
        <translation>Payment type</translation>
    </message>
    <message id="app.Picture">
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message id="app.Price">
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message id="app.PrintedSuccessfully">
        <source>Printed</source>
        <translation>Printed</translation>
    </message>
    <message id="app.ProductAmount">
        <source>Product amount</source>
        <translation>Product amount</translation>
    </message>
    <message id="app.ProductType">
        <source>Product type</source>
        <translation>Product type</translation>
    </message>
    <message id="app.Quantity">
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message id="app.ReceiptNo">
        <source>Receipt no.</source>
        <translation>Receipt no.</translation>
    </message>
    <message id="app.Refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="app.Remark">
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message id="app.Search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="app.SelectItem">
        <source>Select items</source>
        <translation>Select items</translation>
    </message>
    <message id="app.ServiceCharge">
        <source>Service charge</source>
        <translation>Service charge</translation>
    </message>
    <message id="app.Warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="app.Zone">
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message id="app.PrintOrder">
        <source>Print orders to the kitchen</source>
        <translation>Print orders to the kitchen</translation>
    </message>
    <message id="app.Scan">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="app.Setting">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="app.Status">
        <source>Active</source>
        <translation>Active</translation>
    </message>
</context>
</TS>
