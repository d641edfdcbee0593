<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.AddToFavorites">
        <source>Add to favourites</source>
        <translation>เพิ่มในรายการโปรด</translation>
    </message>
    <message id="app.ChooseCustomer">
        <source>Choose customer</source>
        <translation>เลือกลูกค้า</translation>
    </message>
    <message id="app.ChooseTable">
        <source>Choose table</source>
        <translation>เลือกโต๊ะ</translation>
    </message>
    <message id="app.Clear">
        <source>Clear</source>
        <translation>ล้าง</translation>
    </message>
    <message id="app.DefaultTable">
        <source>Default table</source>
        <translation>โต๊ะเริ่มต้น</translation>
    </message>
    <message id="app.DisableTTS">
        <source>Turn off spoken names</source>
        <translation>ปิดเสียงอ่านชื่อสินค้า</translation>
    </message>
    <message id="app.DoYouWantSaveOrder">
        <source>Do you want to save this order?</source>
        <translation>ต้องการบันทึกออร์เดอร์นี้หรือไม่</translation>
    </message>
    <message id="app.EnableTTS">
        <source>Speak product names</source>
        <translation>เปิดเสียงอ่านชื่อสินค้า</translation>
    </message>
    <message id="app.Favorites">
        <source>Favourites</source>
        <translation>รายการโปรด</translation>
    </message>
    <message id="app.FullMenu">
        <source>Full menu</source>
        <translation>เมนูเต็มจอ</translation>
    </message>
    <message id="app.GridView">
        <source>Grid</source>
        <translation>แบบตาราง</translation>
    </message>
    <message id="app.HalfMenu">
        <source>Half menu</source>
        <translation>เมนูครึ่งจอ</translation>
    </message>
    <message id="app.HideScanQrCode">
        <source>Hide barcode input</source>
        <translation>ซ่อนช่องสแกนบาร์โค้ด</translation>
    </message>
    <message id="app.LayoutView">
        <source>Layout</source>
        <translation>รูปแบบหน้าจอ</translation>
    </message>
    <message id="app.ListView">
        <source>List</source>
        <translation>แบบรายการ</translation>
    </message>
    <message id="app.LongPressHint">
        <source>Press and hold a product to add it to or remove it from your favourites</source>
        <translation>กดค้างที่สินค้าเพื่อเพิ่มหรือเอาออกจากรายการโปรด</translation>
    </message>
    <message id="app.OFF">
        <source>Off</source>
        <translation>ปิด</translation>
    </message>
    <message id="app.ON">
        <source>On</source>
        <translation>เปิด</translation>
    </message>
    <message id="app.PriceSet">
        <source>Set price</source>
        <translation>กำหนดราคา</translation>
    </message>
    <message id="app.RemoveFromFavorites">
        <source>Remove from favourites</source>
        <translation>เอาออกจากรายการโปรด</translation>
    </message>
    <message id="app.ScanBarCode">
        <source>Scan barcode</source>
        <translation>สแกนบาร์โค้ด</translation>
    </message>
    <message id="app.ShowHint">
        <source>Show hint</source>
        <translation>แสดงคำแนะนำ</translation>
    </message>
    <message id="app.ShowScanQrCode">
        <source>Show barcode input</source>
        <translation>แสดงช่องสแกนบาร์โค้ด</translation>
    </message>
    <message id="app.SlideProduct">
        <source>Add-to-cart animation</source>
        <translation>ภาพเคลื่อนไหวเมื่อเพิ่มสินค้า</translation>
    </message>
    <message id="app.Table">
        <source>Table</source>
        <translation>โต๊ะ</translation>
    </message>
    <message id="app.View">
        <source>View</source>
        <translation>มุมมอง</translation>
    </message>
    <message id="msg.NoOrderData">
        <source>There are no items to order</source>
        <translation>ยังไม่มีรายการสั่ง</translation>
    </message>
    <message id="sale.BarcodeNotFound">
        <source>No product has the barcode %1</source>
        <translation>ไม่พบสินค้าที่มีบาร์โค้ด %1</translation>
    </message>
    <message id="sale.Cart">
        <source>Cart</source>
        <translation>ตะกร้า</translation>
    </message>
    <message id="sale.CartNotEmptied">
        <source>The order was saved, but the cart could not be emptied: do not order it again.</source>
        <translation>บันทึกออร์เดอร์แล้ว แต่ล้างตะกร้าไม่ได้ อย่าสั่งซ้ำ</translation>
    </message>
    <message id="sale.CartNotLoaded">
        <source>The cart could not be loaded; the totals may be out of date. Try again.</source>
        <translation>โหลดรายการในตะกร้าไม่ได้ ยอดเงินอาจไม่ถูกต้อง ลองอีกครั้ง</translation>
    </message>
    <message id="sale.EmptyCartQuestion">
        <source>Empty the whole cart? Every item in it will be deleted.</source>
        <translation>ต้องการล้างตะกร้าทั้งหมดใช่หรือไม่? สินค้าทุกรายการในตะกร้าจะถูกลบ</translation>
    </message>
    <message id="sale.KitchenDisplayInDoubt">
        <source>Order %1 may be missing from the kitchen display of %2: check it there. Its kitchen ticket prints as usual.</source>
        <translation>ออร์เดอร์ %1 อาจไม่ขึ้นที่จอครัวของ %2 กรุณาตรวจสอบที่จอนั้น ใบสั่งครัวยังพิมพ์ตามปกติ</translation>
    </message>
    <message id="sale.KitchenRowsNotStored">
        <source>The order could not reach the kitchen display; it was withdrawn.</source>
        <translation>ส่งออร์เดอร์เข้าจอครัวไม่สำเร็จ ยกเลิกออร์เดอร์นี้แล้ว</translation>
    </message>
    <message id="sale.Less">
        <source>Less</source>
        <translation>ลด</translation>
    </message>
    <message id="sale.LineTotal">
        <source>Line total</source>
        <translation>ราคารวม</translation>
    </message>
    <message id="sale.More">
        <source>More</source>
        <translation>เพิ่ม</translation>
    </message>
    <message id="sale.NoOrderNumber">
        <source>No order number was issued; nothing was saved</source>
        <translation>ขอเลขที่ออร์เดอร์ไม่ได้ ยังไม่ได้บันทึกอะไร</translation>
    </message>
    <message id="sale.OptionSlotsFull">
        <source>A line can carry only the first %1 options</source>
        <translation>รายการหนึ่งมีตัวเลือกได้ไม่เกิน %1 รายการแรก</translation>
    </message>
    <message id="sale.OrderHeaderNotStored">
        <source>The order could not be saved.</source>
        <translation>บันทึกหัวออร์เดอร์ไม่สำเร็จ</translation>
    </message>
    <message id="sale.OrderLineNotStored">
        <source>Line %1 could not be saved; the order was withdrawn.</source>
        <translation>บันทึกรายการที่ %1 ไม่สำเร็จ ยกเลิกออร์เดอร์นี้แล้ว</translation>
    </message>
    <message id="sale.OrderType">
        <source>Order type</source>
        <translation>ประเภทออร์เดอร์</translation>
    </message>
    <message id="sale.PriceRequired">
        <source>Enter a price</source>
        <translation>กรุณาใส่ราคา</translation>
    </message>
    <message id="sale.ProductType">
        <source>Product type</source>
        <translation>ประเภทสินค้า</translation>
    </message>
    <message id="sale.Products">
        <source>Products</source>
        <translation>สินค้า</translation>
    </message>
    <message id="sale.Quantity">
        <source>Quantity</source>
        <translation>จำนวน</translation>
    </message>
    <message id="sale.QuantityRequired">
        <source>Enter a quantity above 0</source>
        <translation>กรุณาใส่จำนวนที่มากกว่า 0</translation>
    </message>
    <message id="sale.TotalsStale">
        <source>The totals could not be worked out; reload the cart first</source>
        <translation>คำนวณยอดเงินไม่ได้ กรุณาโหลดตะกร้าใหม่ก่อน</translation>
    </message>
    <message id="sale.PrintTicketAgain">
        <source>To print it again: Print again on the notice of order %1 at the top of the screen (that ticket only).</source>
        <translation>พิมพ์ใบนี้อีกครั้ง: กด พิมพ์อีกครั้ง ที่ข้อความของออร์เดอร์ %1 ด้านบนของหน้าจอ (เฉพาะใบนี้)</translation>
    </message>
    <message id="sale.TicketsNotPrinted">
        <source>The kitchen tickets of order %1 were not printed.</source>
        <translation>ใบสั่งครัวของออร์เดอร์ %1 ไม่ได้พิมพ์</translation>
    </message>
    <message id="sale.TicketNotPrinted">
        <source>Kitchen ticket not printed</source>
        <translation>ใบสั่งครัวไม่ได้พิมพ์</translation>
    </message>
    <message id="sale.AllZones">
        <source>All zones</source>
        <translation>ทุกโซน</translation>
    </message>
    <message id="sale.NoDefaultTable">
        <source>None</source>
        <translation>ไม่กำหนด</translation>
    </message>
    <message id="sale.PosIdNotRead">
        <source>The till's POS number could not be read.</source>
        <translation>อ่านหมายเลข POS ของเครื่องนี้ไม่ได้</translation>
    </message>
    <message id="sale.OrderTypesNotRead">
        <source>Order types could not be read.</source>
        <translation>อ่านประเภทออร์เดอร์ไม่ได้</translation>
    </message>
    <message id="sale.TablesNotRead">
        <source>Tables could not be read.</source>
        <translation>อ่านรายการโต๊ะไม่ได้</translation>
    </message>
    <message id="sale.DefaultCustomerNotRead">
        <source>The shop's default customer could not be read: the discount shown may not be the right one.</source>
        <translation>อ่านลูกค้าเริ่มต้นของร้านไม่ได้: ส่วนลดที่แสดงอาจไม่ถูกต้อง</translation>
    </message>
    <message id="sale.CustomerNotRead">
        <source>The customer could not be read: the discount shown may not be theirs.</source>
        <translation>อ่านข้อมูลลูกค้าไม่ได้: ส่วนลดที่แสดงอาจไม่ใช่ของลูกค้ารายนี้</translation>
    </message>
    <message id="sale.CustomersNotRead">
        <source>The customer list could not be read.</source>
        <translation>อ่านรายชื่อลูกค้าไม่ได้</translation>
    </message>
    <message id="sale.OrderTablesNotRead">
        <source>The zone's tables could not be read.</source>
        <translation>อ่านรายการโต๊ะของโซนไม่ได้</translation>
    </message>
    <message id="sale.ProductTypesNotRead">
        <source>Product types could not be read.</source>
        <translation>อ่านประเภทสินค้าไม่ได้</translation>
    </message>
    <message id="sale.ProductsNotRead">
        <source>Products could not be read.</source>
        <translation>อ่านรายการสินค้าไม่ได้</translation>
    </message>
    <message id="sale.RemarksNotRead">
        <source>Remarks could not be read.</source>
        <translation>อ่านรายการหมายเหตุไม่ได้</translation>
    </message>
    <message id="sale.BuffetsNotRead">
        <source>Buffets could not be read.</source>
        <translation>อ่านรายการบุฟเฟ่ต์ไม่ได้</translation>
    </message>
    <message id="sale.ReadAgainFirst">
        <source>Not while this could not be read. Tap Read again first:</source>
        <translation>ทำรายการนี้ไม่ได้ขณะที่ยังอ่านข้อมูลต่อไปนี้ไม่ได้ กรุณากด อ่านอีกครั้ง ก่อน:</translation>
    </message>
    <message id="sale.ZonesNotRead">
        <source>Zones could not be read.</source>
        <translation>อ่านรายการโซนไม่ได้</translation>
    </message>
    <message id="sale.NoTables">
        <source>The shop has no tables.</source>
        <translation>ร้านยังไม่มีโต๊ะ</translation>
    </message>
    <message id="sale.BarcodeLookupFailed">
        <source>The barcode %1 could not be looked up.</source>
        <translation>ค้นหาบาร์โค้ด %1 ไม่ได้</translation>
    </message>
    <message id="sale.ChoicesNotRead">
        <source>The product's choices could not be read.</source>
        <translation>อ่านตัวเลือกของสินค้าไม่ได้</translation>
    </message>
    <message id="sale.OptionsNotRead">
        <source>The product's options could not be read.</source>
        <translation>อ่านรายการเพิ่มเติมของสินค้าไม่ได้</translation>
    </message>
    <message id="sale.StoredOrder">
        <source>order %1</source>
        <translation>ออร์เดอร์ %1</translation>
    </message>
    <message id="sale.StoredOrderLines">
        <source>the order's %1 lines</source>
        <translation>รายการในออร์เดอร์ %1 รายการ</translation>
    </message>
    <message id="sale.OrderNotFinished">
        <source>The order was not finished.</source>
        <translation>ส่งออร์เดอร์ไม่ครบ</translation>
    </message>
    <message id="sale.PartWithdrawn">
        <source>The order was withdrawn (cancelled on the service); the cart is kept. Free space on that disk and press Order again.</source>
        <translation>ยกเลิกออร์เดอร์นี้บนบริการแล้ว รายการในตะกร้ายังอยู่ ให้เพิ่มพื้นที่ว่างในดิสก์นั้นแล้วกดสั่งอีกครั้ง</translation>
    </message>
    <message id="sale.PartWithdrawnLater">
        <source>The cart is kept. Free space on that disk: the order is withdrawn (cancelled on the service) before the next order, or when the till next starts.</source>
        <translation>รายการในตะกร้ายังอยู่ ให้เพิ่มพื้นที่ว่างในดิสก์นั้น ออร์เดอร์นี้จะถูกยกเลิกบนบริการก่อนการสั่งครั้งต่อไป หรือเมื่อเปิดเครื่องครั้งถัดไป</translation>
    </message>
    <message id="sale.LeftOrderFinished">
        <source>Order %1 for %2 (%3), left half-saved when the till stopped, is stored: its kitchen tickets print now.</source>
        <translation>ออร์เดอร์ %1 ของ %2 (%3) ที่บันทึกค้างไว้ตอนเครื่องหยุดทำงาน บันทึกครบแล้ว ใบสั่งครัวกำลังพิมพ์</translation>
    </message>
    <message id="sale.LeftOrderUndone">
        <source>Order %1 for %2 was cancelled, take the order again: it was left half-saved when the till stopped and never reached the kitchen (%3).</source>
        <translation>ออร์เดอร์ %1 ของ %2 ถูกยกเลิกแล้ว กรุณารับออร์เดอร์ใหม่ เพราะบันทึกค้างไว้ตอนเครื่องหยุดทำงานและไม่ได้ส่งเข้าครัว (%3)</translation>
    </message>
    <message id="sale.LeftOrderWithdrawn">
        <source>Order %1 for %2 (%3) was withdrawn: it stays cancelled on the service and no kitchen ticket printed for it.</source>
        <translation>ออร์เดอร์ %1 ของ %2 ถูกถอนแล้ว กรุณารับออร์เดอร์ใหม่ เพราะยังคงยกเลิกอยู่บนบริการ และไม่ได้พิมพ์ใบสั่งเข้าครัว (%3)</translation>
    </message>
    <message id="sale.LeftOrderBilled">
        <source>Order %1 for %2 (%3), left half-saved when the till stopped, was billed meanwhile on receipt %4, so it was not cancelled. No kitchen ticket printed for it: check with the kitchen.</source>
        <translation>ออร์เดอร์ %1 ของ %2 (%3) ที่บันทึกค้างไว้ตอนเครื่องหยุดทำงาน ถูกเก็บเงินไปแล้วในใบเสร็จ %4 จึงไม่ได้ยกเลิก ยังไม่มีใบสั่งครัวพิมพ์ออกมา กรุณาตรวจสอบกับครัว</translation>
    </message>
</context>
</TS>
