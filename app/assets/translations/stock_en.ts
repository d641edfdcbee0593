<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="AllItems">
        <source>All items</source>
        <translation>All items</translation>
    </message>
    <message id="BarCode">
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message id="BarcodeNotFound">
        <source>Barcode not found</source>
        <translation>Barcode not found</translation>
    </message>
    <message id="ConfirmDelete">
        <source>Delete all lines?</source>
        <translation>Delete all lines?</translation>
    </message>
    <message id="ConfirmSave">
        <source>Save this stock adjustment?</source>
        <translation>Save this stock adjustment?</translation>
    </message>
    <message id="DocNo">
        <source>Document no.</source>
        <translation>Document no.</translation>
    </message>
    <message id="EnterReferenceNo">
        <source>Enter reference no.</source>
        <translation>Enter reference no.</translation>
    </message>
    <message id="NetworkConnectionError">
        <source>Network connection error</source>
        <translation>Network connection error</translation>
    </message>
    <message id="NoDataFound">
        <source>No data found</source>
        <translation>No data found</translation>
    </message>
    <message id="app.ASC">
        <source>Ascending</source>
        <translation>Ascending</translation>
    </message>
    <message id="app.After">
        <source>After</source>
        <translation>After</translation>
    </message>
    <message id="app.AllItems">
        <source>All items</source>
        <translation>All items</translation>
    </message>
    <message id="app.Ascending">
        <source>Ascending</source>
        <translation>Ascending</translation>
    </message>
    <message id="app.Before">
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message id="app.Cancelled">
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message id="app.DSC">
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
    <message id="app.Descending">
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
    <message id="app.EnterProductName">
        <source>Product name or barcode</source>
        <translation>Product name or barcode</translation>
    </message>
    <message id="app.FilterOptions">
        <source>Filter options</source>
        <translation>Filter options</translation>
    </message>
    <message id="app.FromDate">
        <source>From date</source>
        <translation>From date</translation>
    </message>
    <message id="app.InvalidDateRange">
        <source>The from date is after the to date</source>
        <translation>The from date is after the to date</translation>
    </message>
    <message id="app.Items">
        <source>Items</source>
        <translation>Items</translation>
    </message>
    <message id="app.LessThanMin">
        <source>Below minimum</source>
        <translation>Below minimum</translation>
    </message>
    <message id="app.LessThanMinimumStock">
        <source>Only items below their minimum stock</source>
        <translation>Only items below their minimum stock</translation>
    </message>
    <message id="app.Min">
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message id="app.NetworkConnectionError">
        <source>Network connection error</source>
        <translation>Network connection error</translation>
    </message>
    <message id="app.NoDataFound">
        <source>No data found</source>
        <translation>No data found</translation>
    </message>
    <message id="app.NoTransactionsFound">
        <source>No movements in this period</source>
        <translation>No movements in this period</translation>
    </message>
    <message id="app.OnHand">
        <source>On hand</source>
        <translation>On hand</translation>
    </message>
    <message id="app.Qty">
        <source>Qty</source>
        <translation>Qty</translation>
    </message>
    <message id="app.ReferenceNo">
        <source>Reference no.</source>
        <translation>Reference no.</translation>
    </message>
    <message id="app.SDM">
        <source>Stock out (adjustment)</source>
        <translation>Stock out (adjustment)</translation>
    </message>
    <message id="app.SDO">
        <source>Stock out by order</source>
        <translation>Stock out by order</translation>
    </message>
    <message id="app.SDP">
        <source>Stock out by counter sale</source>
        <translation>Stock out by counter sale</translation>
    </message>
    <message id="app.SDS">
        <source>Stock out by table sale</source>
        <translation>Stock out by table sale</translation>
    </message>
    <message id="app.SIM">
        <source>Stock in (count)</source>
        <translation>Stock in (count)</translation>
    </message>
    <message id="app.SIP">
        <source>Stock in (receipt)</source>
        <translation>Stock in (receipt)</translation>
    </message>
    <message id="app.SIR">
        <source>Stock returned by a cancelled receipt</source>
        <translation>Stock returned by a cancelled receipt</translation>
    </message>
    <message id="app.SearchProduct">
        <source>Search products</source>
        <translation>Search products</translation>
    </message>
    <message id="app.SelectDateRange">
        <source>Select date range</source>
        <translation>Select date range</translation>
    </message>
    <message id="app.Sort">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="app.SortOrder">
        <source>Sort order</source>
        <translation>Sort order</translation>
    </message>
    <message id="app.Sorted Ascending">
        <source>Sorted ascending</source>
        <translation>Sorted ascending</translation>
    </message>
    <message id="app.Sorted Descending">
        <source>Sorted descending</source>
        <translation>Sorted descending</translation>
    </message>
    <message id="app.Stock">
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
    <message id="app.ToDate">
        <source>To date</source>
        <translation>To date</translation>
    </message>
    <message id="app.TotalCostValue">
        <source>Total cost value</source>
        <translation>Total cost value</translation>
    </message>
    <message id="app.TotalProductValue">
        <source>Total sale value</source>
        <translation>Total sale value</translation>
    </message>
    <message id="app.TransactionHistory">
        <source>Movement history</source>
        <translation>Movement history</translation>
    </message>
    <message id="app.Update">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="app.UpdateType">
        <source>Adjustment type</source>
        <translation>Adjustment type</translation>
    </message>
    <message id="menu.stock_adjust">
        <source>Stock adjustment</source>
        <translation>Stock adjustment</translation>
    </message>
    <message id="menu.stock_card">
        <source>Stock card</source>
        <translation>Stock card</translation>
    </message>
    <message id="menu.stock_trans">
        <source>Stock documents</source>
        <translation>Stock documents</translation>
    </message>
    <message id="stock.Less">
        <source>Less</source>
        <translation>Less</translation>
    </message>
    <message id="stock.LineCount">
        <source>Number of lines</source>
        <translation>Number of lines</translation>
    </message>
    <message id="stock.More">
        <source>More</source>
        <translation>More</translation>
    </message>
    <message id="stock.NothingToPost">
        <source>There are no lines to save</source>
        <translation>There are no lines to save</translation>
    </message>
    <message id="stock.ScanWithCamera">
        <source>Scan with the camera</source>
        <translation>Scan with the camera</translation>
    </message>
    <message id="stock.WaitForPosting">
        <source>The stock document is being saved. Wait until it is done.</source>
        <translation>The stock document is being saved. Wait until it is done.</translation>
    </message>
    <message id="stock.FinishDocumentFirst">
        <source>Stock document %1 was only partly saved. Save it again to finish it before changing the lines.</source>
        <translation>Stock document %1 was only partly saved. Save it again to finish it before changing the lines.</translation>
    </message>
    <message id="stock.MovesUnconfirmed">
        <source>Stock document %1 is saved, but the service did not confirm the stock moves of: %2. They were not sent again; check these items on the stock card.</source>
        <translation>Stock document %1 is saved, but the service did not confirm the stock moves of: %2. They were not sent again; check these items on the stock card.</translation>
    </message>
    <message id="stock.NoNumberForType">
        <source>The shop&apos;s service gave no number for a “%1” document, so nothing was saved and your lines are kept. Try again; if it happens again, ask for this type to be numbered on the service.</source>
        <translation>The shop&apos;s service gave no number for a “%1” document, so nothing was saved and your lines are kept. Try again; if it happens again, ask for this type to be numbered on the service.</translation>
    </message>
    <message id="stock.LinesWithoutNumber">
        <source>This document was saved without a number, so its lines cannot be told apart from other such documents&apos; and are not shown.</source>
        <translation>This document was saved without a number, so its lines cannot be told apart from other such documents&apos; and are not shown.</translation>
    </message>
</context>
</TS>
