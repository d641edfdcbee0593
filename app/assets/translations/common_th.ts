<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Title">
        <source>Brontel</source>
        <translation>Brontel</translation>
    </message>
    <message id="app.ALL">
        <source>All</source>
        <translation>ทั้งหมด</translation>
    </message>
    <message id="app.Amount">
        <source>Amount</source>
        <translation>จำนวนเงิน</translation>
    </message>
    <message id="app.BarCode">
        <source>Barcode</source>
        <translation>บาร์โค้ด</translation>
    </message>
    <message id="app.Cash">
        <source>Cash</source>
        <translation>เงินสด</translation>
    </message>
    <message id="app.CashIn">
        <source>Cash in</source>
        <translation>เงินเข้า</translation>
    </message>
    <message id="app.CashOut">
        <source>Cash out</source>
        <translation>เงินออก</translation>
    </message>
    <message id="app.Cost">
        <source>Cost</source>
        <translation>ต้นทุน</translation>
    </message>
    <message id="app.Customer">
        <source>Customer</source>
        <translation>ลูกค้า</translation>
    </message>
    <message id="app.Date">
        <source>Date</source>
        <translation>วันที่</translation>
    </message>
    <message id="app.DateFrom">
        <source>From</source>
        <translation>จากวันที่</translation>
    </message>
    <message id="app.DateTo">
        <source>To</source>
        <translation>ถึงวันที่</translation>
    </message>
    <message id="app.Description">
        <source>Description</source>
        <translation>รายละเอียด</translation>
    </message>
    <message id="app.Discount">
        <source>Discount</source>
        <translation>ส่วนลด</translation>
    </message>
    <message id="app.DocNo">
        <source>Doc. no.</source>
        <translation>เลขที่เอกสาร</translation>
    </message>
    <message id="app.Filter">
        <source>Filter</source>
        <translation>ตัวกรอง</translation>
    </message>
    <message id="app.NumberPeople">
        <source>Number of people</source>
        <translation>จำนวนคน</translation>
    </message>
    <message id="app.Ok">
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message id="app.Option">
        <source>Options</source>
        <translation>ตัวเลือกเพิ่มเติม</translation>
    </message>
    <message id="app.OrderType">
        <source>Order type</source>
        <translation>ประเภทการสั่ง</translation>
    </message>
    <message id="app.Payment">
        <source>Payment</source>
        <translation>ชำระเงิน</translation>
    </message>
    <message id="app.PaymentType">
        <source>Payment type</source>
        <translation>ประเภทการชำระเงิน</translation>
    </message>
    <message id="app.Picture">
        <source>Picture</source>
        <translation>รูปภาพ</translation>
    </message>
    <message id="app.Price">
        <source>Price</source>
        <translation>ราคา</translation>
    </message>
    <message id="app.PrintedSuccessfully">
        <source>Printed</source>
        <translation>พิมพ์เรียบร้อย</translation>
    </message>
    <message id="app.ProductAmount">
        <source>Product amount</source>
        <translation>ยอดสินค้า</translation>
    </message>
    <message id="app.ProductType">
        <source>Product type</source>
        <translation>ประเภทสินค้า</translation>
    </message>
    <message id="app.Quantity">
        <source>Quantity</source>
        <translation>จำนวน</translation>
    </message>
    <message id="app.ReceiptNo">
        <source>Receipt no.</source>
        <translation>เลขที่ใบเสร็จ</translation>
    </message>
    <message id="app.Refresh">
        <source>Refresh</source>
        <translation>รีเฟรช</translation>
    </message>
    <message id="app.Remark">
        <source>Remark</source>
        <translation>หมายเหตุ</translation>
    </message>
    <message id="app.Search">
        <source>Search</source>
        <translation>ค้นหา</translation>
    </message>
    <message id="app.SelectItem">
        <source>Select items</source>
        <translation>เลือกรายการ</translation>
    </message>
    <message id="app.ServiceCharge">
        <source>Service charge</source>
        <translation>ค่าบริการ</translation>
    </message>
    <message id="app.Warning">
        <source>Warning</source>
        <translation>คำเตือน</translation>
    </message>
    <message id="app.Zone">
        <source>Zone</source>
        <translation>โซน</translation>
    </message>
    <message id="app.PrintOrder">
        <source>Print orders to the kitchen</source>
        <translation>พิมพ์ออร์เดอร์เข้าครัว</translation>
    </message>
    <message id="app.Scan">
        <source>Scan</source>
        <translation>สแกน</translation>
    </message>
    <message id="app.Setting">
        <source>Settings</source>
        <translation>ตั้งค่า</translation>
    </message>
    <message id="app.Status">
        <source>Active</source>
        <translation>ใช้งาน</translation>
    </message>
</context>
</TS>
