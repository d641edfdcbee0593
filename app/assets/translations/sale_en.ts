<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.AddToFavorites">
        <source>Add to favourites</source>
        <translation>Add to favourites</translation>
    </message>
    <message id="app.ChooseCustomer">
        <source>Choose customer</source>
        <translation>Choose customer</translation>
    </message>
    <message id="app.ChooseTable">
        <source>Choose table</source>
        <translation>Choose table</translation>
    </message>
    <message id="app.Clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="app.DefaultTable">
        <source>Default table</source>
        <translation>Default table</translation>
    </message>
    <message id="app.DisableTTS">
        <source>Turn off spoken names</source>
        <translation>Turn off spoken names</translation>
    </message>
    <message id="app.DoYouWantSaveOrder">
        <source>Do you want to save this order?</source>
        <translation>Do you want to save this order?</translation>
    </message>
    <message id="app.EnableTTS">
        <source>Speak product names</source>
        <translation>Speak product names</translation>
    </message>
    <message id="app.Favorites">
        <source>Favourites</source>
        <translation>Favourites</translation>
    </message>
    <message id="app.FullMenu">
        <source>Full menu</source>
        <translation>Full menu</translation>
    </message>
    <message id="app.GridView">
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message id="app.HalfMenu">
        <source>Half menu</source>
        <translation>Half menu</translation>
    </message>
    <message id="app.HideScanQrCode">
        <source>Hide barcode input</source>
        <translation>Hide barcode input</translation>
    </message>
    <message id="app.LayoutView">
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message id="app.ListView">
        <source>List</source>
        <translation>List</translation>
    </message>
    <message id="app.LongPressHint">
        <source>Press and hold a product to add it to or remove it from your favourites</source>
        <translation>Press and hold a product to add it to or remove it from your favourites</translation>
    </message>
    <message id="app.OFF">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="app.ON">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="app.PriceSet">
        <source>Set price</source>
        <translation>Set price</translation>
    </message>
    <message id="app.RemoveFromFavorites">
        <source>Remove from favourites</source>
        <translation>Remove from favourites</translation>
    </message>
    <message id="app.ScanBarCode">
        <source>Scan barcode</source>
        <translation>Scan barcode</translation>
    </message>
    <message id="app.ShowHint">
        <source>Show hint</source>
        <translation>Show hint</translation>
    </message>
    <message id="app.ShowScanQrCode">
        <source>Show barcode input</source>
        <translation>Show barcode input</translation>
    </message>
    <message id="app.SlideProduct">
        <source>Add-to-cart animation</source>
        <translation>Add-to-cart animation</translation>
    </message>
    <message id="app.Table">
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message id="app.View">
        <source>View</source>
        <translation>View</translation>
    </message>
    <message id="msg.NoOrderData">
        <source>There are no items to order</source>
        <translation>There are no items to order</translation>
    </message>
    <message id="sale.BarcodeNotFound">
        <source>No product has the barcode %1</source>
        <translation>No product has the barcode %1</translation>
    </message>
    <message id="sale.Cart">
        <source>Cart</source>
        <translation>Cart</translation>
    </message>
    <message id="sale.CartNotEmptied">
        <source>The order was saved, but the cart could not be emptied: do not order it again.</source>
        <translation>The order was saved, but the cart could not be emptied: do not order it again.</translation>
    </message>
    <message id="sale.CartNotLoaded">
        <source>The cart could not be loaded; the totals may be out of date. Try again.</source>
        <translation>The cart could not be loaded; the totals may be out of date. Try again.</translation>
    </message>
    <message id="sale.EmptyCartQuestion">
        <source>Empty the whole cart? Every item in it will be deleted.</source>
        <translation>Empty the whole cart? Every item in it will be deleted.</translation>
    </message>
    <message id="sale.KitchenDisplayInDoubt">
        <source>Order %1 may be missing from the kitchen display of %2: check it there. Its kitchen ticket prints as usual.</source>
        <translation>Order %1 may be missing from the kitchen display of %2: check it there. Its kitchen ticket prints as usual.</translation>
    </message>
    <message id="sale.KitchenRowsNotStored">
        <source>The order could not reach the kitchen display; it was withdrawn.</source>
        <translation>The order could not reach the kitchen display; it was withdrawn.</translation>
    </message>
    <message id="sale.Less">
        <source>Less</source>
        <translation>Less</translation>
    </message>
    <message id="sale.LineTotal">
        <source>Line total</source>
        <translation>Line total</translation>
    </message>
    <message id="sale.More">
        <source>More</source>
        <translation>More</translation>
    </message>
    <message id="sale.NoOrderNumber">
        <source>No order number was issued; nothing was saved</source>
        <translation>No order number was issued; nothing was saved</translation>
    </message>
    <message id="sale.OptionSlotsFull">
        <source>A line can carry only the first %1 options</source>
        <translation>A line can carry only the first %1 options</translation>
    </message>
    <message id="sale.OrderHeaderNotStored">
        <source>The order could not be saved.</source>
        <translation>The order could not be saved.</translation>
    </message>
    <message id="sale.OrderLineNotStored">
        <source>Line %1 could not be saved; the order was withdrawn.</source>
        <translation>Line %1 could not be saved; the order was withdrawn.</translation>
    </message>
    <message id="sale.OrderType">
        <source>Order type</source>
        <translation>Order type</translation>
    </message>
    <message id="sale.PriceRequired">
        <source>Enter a price</source>
        <translation>Enter a price</translation>
    </message>
    <message id="sale.ProductType">
        <source>Product type</source>
        <translation>Product type</translation>
    </message>
    <message id="sale.Products">
        <source>Products</source>
        <translation>Products</translation>
    </message>
    <message id="sale.Quantity">
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message id="sale.QuantityRequired">
        <source>Enter a quantity above 0</source>
        <translation>Enter a quantity above 0</translation>
    </message>
    <message id="sale.TotalsStale">
        <source>The totals could not be worked out; reload the cart first</source>
        <translation>The totals could not be worked out; reload the cart first</translation>
    </message>
    <message id="sale.PrintTicketAgain">
        <source>To print it again: Print again on the notice of order %1 at the top of the screen (that ticket only).</source>
        <translation>To print it again: Print again on the notice of order %1 at the top of the screen (that ticket only).</translation>
    </message>
    <message id="sale.TicketsNotPrinted">
        <source>The kitchen tickets of order %1 were not printed.</source>
        <translation>The kitchen tickets of order %1 were not printed.</translation>
    </message>
    <message id="sale.TicketNotPrinted">
        <source>Kitchen ticket not printed</source>
        <translation>Kitchen ticket not printed</translation>
    </message>
    <message id="sale.AllZones">
        <source>All zones</source>
        <translation>All zones</translation>
    </message>
    <message id="sale.NoDefaultTable">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="sale.PosIdNotRead">
        <source>The till's POS number could not be read.</source>
        <translation>The till's POS number could not be read.</translation>
    </message>
    <message id="sale.OrderTypesNotRead">
        <source>Order types could not be read.</source>
        <translation>Order types could not be read.</translation>
    </message>
    <message id="sale.TablesNotRead">
        <source>Tables could not be read.</source>
        <translation>Tables could not be read.</translation>
    </message>
    <message id="sale.DefaultCustomerNotRead">
        <source>The shop's default customer could not be read: the discount shown may not be the right one.</source>
        <translation>The shop's default customer could not be read: the discount shown may not be the right one.</translation>
    </message>
    <message id="sale.CustomerNotRead">
        <source>The customer could not be read: the discount shown may not be theirs.</source>
        <translation>The customer could not be read: the discount shown may not be theirs.</translation>
    </message>
    <message id="sale.CustomersNotRead">
        <source>The customer list could not be read.</source>
        <translation>The customer list could not be read.</translation>
    </message>
    <message id="sale.OrderTablesNotRead">
        <source>The zone's tables could not be read.</source>
        <translation>The zone's tables could not be read.</translation>
    </message>
    <message id="sale.ProductTypesNotRead">
        <source>Product types could not be read.</source>
        <translation>Product types could not be read.</translation>
    </message>
    <message id="sale.ProductsNotRead">
        <source>Products could not be read.</source>
        <translation>Products could not be read.</translation>
    </message>
    <message id="sale.RemarksNotRead">
        <source>Remarks could not be read.</source>
        <translation>Remarks could not be read.</translation>
    </message>
    <message id="sale.BuffetsNotRead">
        <source>Buffets could not be read.</source>
        <translation>Buffets could not be read.</translation>
    </message>
    <message id="sale.ReadAgainFirst">
        <source>Not while this could not be read. Tap Read again first:</source>
        <translation>Not while this could not be read. Tap Read again first:</translation>
    </message>
    <message id="sale.ZonesNotRead">
        <source>Zones could not be read.</source>
        <translation>Zones could not be read.</translation>
    </message>
    <message id="sale.NoTables">
        <source>The shop has no tables.</source>
        <translation>The shop has no tables.</translation>
    </message>
    <message id="sale.BarcodeLookupFailed">
        <source>The barcode %1 could not be looked up.</source>
        <translation>The barcode %1 could not be looked up.</translation>
    </message>
    <message id="sale.ChoicesNotRead">
        <source>The product's choices could not be read.</source>
        <translation>The product's choices could not be read.</translation>
    </message>
    <message id="sale.OptionsNotRead">
        <source>The product's options could not be read.</source>
        <translation>The product's options could not be read.</translation>
    </message>
    <message id="sale.StoredOrder">
        <source>order %1</source>
        <translation>order %1</translation>
    </message>
    <message id="sale.StoredOrderLines">
        <source>the order's %1 lines</source>
        <translation>the order's %1 lines</translation>
    </message>
    <message id="sale.OrderNotFinished">
        <source>The order was not finished.</source>
        <translation>The order was not finished.</translation>
    </message>
    <message id="sale.PartWithdrawn">
        <source>The order was withdrawn (cancelled on the service); the cart is kept. Free space on that disk and press Order again.</source>
        <translation>The order was withdrawn (cancelled on the service); the cart is kept. Free space on that disk and press Order again.</translation>
    </message>
    <message id="sale.PartWithdrawnLater">
        <source>The cart is kept. Free space on that disk: the order is withdrawn (cancelled on the service) before the next order, or when the till next starts.</source>
        <translation>The cart is kept. Free space on that disk: the order is withdrawn (cancelled on the service) before the next order, or when the till next starts.</translation>
    </message>
    <message id="sale.LeftOrderFinished">
        <source>Order %1 for %2 (%3), left half-saved when the till stopped, is stored: its kitchen tickets print now.</source>
        <translation>Order %1 for %2 (%3), left half-saved when the till stopped, is stored: its kitchen tickets print now.</translation>
    </message>
    <message id="sale.LeftOrderUndone">
        <source>Order %1 for %2 was cancelled, take the order again: it was left half-saved when the till stopped and never reached the kitchen (%3).</source>
        <translation>Order %1 for %2 was cancelled, take the order again: it was left half-saved when the till stopped and never reached the kitchen (%3).</translation>
    </message>
    <message id="sale.LeftOrderWithdrawn">
        <source>Order %1 for %2 was withdrawn, take the order again: it stays cancelled on the service and no kitchen ticket printed for it (%3).</source>
        <translation>Order %1 for %2 was withdrawn, take the order again: it stays cancelled on the service and no kitchen ticket printed for it (%3).</translation>
    </message>
    <message id="sale.LeftOrderBilled">
        <source>Order %1 for %2 (%3), left half-saved when the till stopped, was billed meanwhile on receipt %4, so it was not cancelled. No kitchen ticket printed for it: check with the kitchen.</source>
        <translation>Order %1 for %2 (%3), left half-saved when the till stopped, was billed meanwhile on receipt %4, so it was not cancelled. No kitchen ticket printed for it: check with the kitchen.</translation>
    </message>
</context>
</TS>
