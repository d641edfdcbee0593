<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="AllItems">
        <source>All items</source>
        <translation>สินค้าทั้งหมด</translation>
    </message>
    <message id="BarCode">
        <source>Barcode</source>
        <translation>บาร์โค้ด</translation>
    </message>
    <message id="BarcodeNotFound">
        <source>Barcode not found</source>
        <translation>ไม่พบบาร์โค้ดนี้</translation>
    </message>
    <message id="ConfirmDelete">
        <source>Delete all lines?</source>
        <translation>ยืนยันการลบรายการทั้งหมด?</translation>
    </message>
    <message id="ConfirmSave">
        <source>Save this stock adjustment?</source>
        <translation>ยืนยันการบันทึกปรับสต็อก?</translation>
    </message>
    <message id="DocNo">
        <source>Document no.</source>
        <translation>เลขที่เอกสาร</translation>
    </message>
    <message id="EnterReferenceNo">
        <source>Enter reference no.</source>
        <translation>ป้อนเลขที่อ้างอิง</translation>
    </message>
    <message id="NetworkConnectionError">
        <source>Network connection error</source>
        <translation>เชื่อมต่อเครือข่ายไม่ได้</translation>
    </message>
    <message id="NoDataFound">
        <source>No data found</source>
        <translation>ไม่พบข้อมูล</translation>
    </message>
    <message id="app.ASC">
        <source>Ascending</source>
        <translation>น้อยไปมาก</translation>
    </message>
    <message id="app.After">
        <source>After</source>
        <translation>หลัง</translation>
    </message>
    <message id="app.AllItems">
        <source>All items</source>
        <translation>สินค้าทั้งหมด</translation>
    </message>
    <message id="app.Ascending">
        <source>Ascending</source>
        <translation>น้อยไปมาก</translation>
    </message>
    <message id="app.Before">
        <source>Before</source>
        <translation>ก่อน</translation>
    </message>
    <message id="app.Cancelled">
        <source>Cancelled</source>
        <translation>ยกเลิกแล้ว</translation>
    </message>
    <message id="app.DSC">
        <source>Descending</source>
        <translation>มากไปน้อย</translation>
    </message>
    <message id="app.Descending">
        <source>Descending</source>
        <translation>มากไปน้อย</translation>
    </message>
    <message id="app.EnterProductName">
        <source>Product name or barcode</source>
        <translation>ป้อนชื่อสินค้าหรือบาร์โค้ด</translation>
    </message>
    <message id="app.FilterOptions">
        <source>Filter options</source>
        <translation>ตัวเลือกการกรอง</translation>
    </message>
    <message id="app.FromDate">
        <source>From date</source>
        <translation>จากวันที่</translation>
    </message>
    <message id="app.InvalidDateRange">
        <source>The from date is after the to date</source>
        <translation>ช่วงวันที่ไม่ถูกต้อง</translation>
    </message>
    <message id="app.Items">
        <source>Items</source>
        <translation>รายการ</translation>
    </message>
    <message id="app.LessThanMin">
        <source>Below minimum</source>
        <translation>ต่ำกว่าขั้นต่ำ</translation>
    </message>
    <message id="app.LessThanMinimumStock">
        <source>Only items below their minimum stock</source>
        <translation>เฉพาะสินค้าต่ำกว่าสต็อกขั้นต่ำ</translation>
    </message>
    <message id="app.Min">
        <source>Min</source>
        <translation>ขั้นต่ำ</translation>
    </message>
    <message id="app.NetworkConnectionError">
        <source>Network connection error</source>
        <translation>เชื่อมต่อเครือข่ายไม่ได้</translation>
    </message>
    <message id="app.NoDataFound">
        <source>No data found</source>
        <translation>ไม่พบข้อมูล</translation>
    </message>
    <message id="app.NoTransactionsFound">
        <source>No movements in this period</source>
        <translation>ไม่มีความเคลื่อนไหวในช่วงนี้</translation>
    </message>
    <message id="app.OnHand">
        <source>On hand</source>
        <translation>คงเหลือ</translation>
    </message>
    <message id="app.Qty">
        <source>Qty</source>
        <translation>จำนวน</translation>
    </message>
    <message id="app.ReferenceNo">
        <source>Reference no.</source>
        <translation>เลขที่อ้างอิง</translation>
    </message>
    <message id="app.SDM">
        <source>Stock out (adjustment)</source>
        <translation>ปรับลดสต็อก</translation>
    </message>
    <message id="app.SDO">
        <source>Stock out by order</source>
        <translation>ตัดสต็อกจากออร์เดอร์</translation>
    </message>
    <message id="app.SDP">
        <source>Stock out by counter sale</source>
        <translation>ตัดสต็อกขายหน้าร้าน</translation>
    </message>
    <message id="app.SDS">
        <source>Stock out by table sale</source>
        <translation>ตัดสต็อกขายโต๊ะ</translation>
    </message>
    <message id="app.SIM">
        <source>Stock in (count)</source>
        <translation>ปรับเพิ่มจากการตรวจนับ</translation>
    </message>
    <message id="app.SIP">
        <source>Stock in (receipt)</source>
        <translation>รับสินค้าเข้า</translation>
    </message>
    <message id="app.SIR">
        <source>Stock returned by a cancelled receipt</source>
        <translation>คืนสต็อกจากยกเลิกบิล</translation>
    </message>
    <message id="app.SearchProduct">
        <source>Search products</source>
        <translation>ค้นหาสินค้า</translation>
    </message>
    <message id="app.SelectDateRange">
        <source>Select date range</source>
        <translation>เลือกช่วงวันที่</translation>
    </message>
    <message id="app.Sort">
        <source>Sort</source>
        <translation>เรียงลำดับ</translation>
    </message>
    <message id="app.SortOrder">
        <source>Sort order</source>
        <translation>การเรียงลำดับ</translation>
    </message>
    <message id="app.Sorted Ascending">
        <source>Sorted ascending</source>
        <translation>เรียงจากน้อยไปมาก</translation>
    </message>
    <message id="app.Sorted Descending">
        <source>Sorted descending</source>
        <translation>เรียงจากมากไปน้อย</translation>
    </message>
    <message id="app.Stock">
        <source>Stock</source>
        <translation>สต็อก</translation>
    </message>
    <message id="app.ToDate">
        <source>To date</source>
        <translation>ถึงวันที่</translation>
    </message>
    <message id="app.TotalCostValue">
        <source>Total cost value</source>
        <translation>มูลค่าทุนรวม</translation>
    </message>
    <message id="app.TotalProductValue">
        <source>Total sale value</source>
        <translation>มูลค่าขายรวม</translation>
    </message>
    <message id="app.TransactionHistory">
        <source>Movement history</source>
        <translation>ประวัติความเคลื่อนไหว</translation>
    </message>
    <message id="app.Update">
        <source>Add</source>
        <translation>เพิ่ม</translation>
    </message>
    <message id="app.UpdateType">
        <source>Adjustment type</source>
        <translation>ประเภทการปรับ</translation>
    </message>
    <message id="menu.stock_adjust">
        <source>Stock adjustment</source>
        <translation>ปรับสต็อก</translation>
    </message>
    <message id="menu.stock_card">
        <source>Stock card</source>
        <translation>สต็อกการ์ด</translation>
    </message>
    <message id="menu.stock_trans">
        <source>Stock documents</source>
        <translation>เอกสารสต็อก</translation>
    </message>
    <message id="stock.Less">
        <source>Less</source>
        <translation>ลดจำนวน</translation>
    </message>
    <message id="stock.LineCount">
        <source>Number of lines</source>
        <translation>จำนวนรายการ</translation>
    </message>
    <message id="stock.More">
        <source>More</source>
        <translation>เพิ่มจำนวน</translation>
    </message>
    <message id="stock.NothingToPost">
        <source>There are no lines to save</source>
        <translation>ยังไม่มีรายการให้บันทึก</translation>
    </message>
    <message id="stock.ScanWithCamera">
        <source>Scan with the camera</source>
        <translation>สแกนด้วยกล้อง</translation>
    </message>
    <message id="stock.WaitForPosting">
        <source>The stock document is being saved. Wait until it is done.</source>
        <translation>กำลังบันทึกเอกสารสต๊อก กรุณารอจนเสร็จ</translation>
    </message>
    <message id="stock.FinishDocumentFirst">
        <source>Stock document %1 was only partly saved. Save it again to finish it before changing the lines.</source>
        <translation>เอกสารสต๊อก %1 บันทึกไม่ครบ กรุณากดบันทึกอีกครั้งให้เสร็จก่อนแก้ไขรายการ</translation>
    </message>
    <message id="stock.MovesUnconfirmed">
        <source>Stock document %1 is saved, but the service did not confirm the stock moves of: %2. They were not sent again; check these items on the stock card.</source>
        <translation>บันทึกเอกสารสต๊อก %1 แล้ว แต่ระบบไม่ได้ยืนยันการปรับยอดคงเหลือของ: %2 จึงไม่ส่งซ้ำ กรุณาตรวจสอบสินค้าเหล่านี้ในสต๊อกการ์ด</translation>
    </message>
    <message id="stock.NoNumberForType">
        <source>The shop&apos;s service gave no number for a “%1” document, so nothing was saved and your lines are kept. Try again; if it happens again, ask for this type to be numbered on the service.</source>
        <translation>บริการของร้านไม่ได้ออกเลขที่เอกสารสำหรับ “%1” จึงยังไม่ได้บันทึก รายการทั้งหมดยังอยู่ กรุณาลองใหม่ หากยังเป็นอยู่ ให้ผู้ดูแลระบบเปิดการออกเลขที่สำหรับประเภทนี้</translation>
    </message>
    <message id="stock.LinesWithoutNumber">
        <source>This document was saved without a number, so its lines cannot be told apart from other such documents&apos; and are not shown.</source>
        <translation>เอกสารนี้ถูกบันทึกโดยไม่มีเลขที่ จึงแยกรายการของเอกสารนี้ออกจากเอกสารอื่นที่ไม่มีเลขที่ไม่ได้ และไม่แสดงรายการ</translation>
    </message>
</context>
</TS>
