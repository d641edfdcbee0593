<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.CancelAllOrder">
        <source>Cancel all orders</source>
        <translation>ยกเลิกออร์เดอร์ทั้งหมด</translation>
    </message>
    <message id="app.CancelOrderOf">
        <source>Orders cancelled:</source>
        <translation>ยกเลิกออร์เดอร์แล้ว:</translation>
    </message>
    <message id="app.CheckOut">
        <source>Check out</source>
        <translation>เช็คบิล</translation>
    </message>
    <message id="app.DoCancelAllOrder">
        <source>Cancel all orders of</source>
        <translation>ต้องการยกเลิกออร์เดอร์ทั้งหมดของ</translation>
    </message>
    <message id="app.DoYouWantCancel">
        <source>Cancel</source>
        <translation>ต้องการยกเลิก</translation>
    </message>
    <message id="app.EditOrder">
        <source>Orders of the table</source>
        <translation>รายการสั่งของโต๊ะ</translation>
    </message>
    <message id="app.LongPressHintOrder">
        <source>Press and hold a table for its orders, a move, cancelling or check-out.</source>
        <translation>กดค้างที่โต๊ะเพื่อดูออร์เดอร์ ย้ายโต๊ะ ยกเลิก หรือเช็คบิล</translation>
    </message>
    <message id="app.MoveTable">
        <source>Move table</source>
        <translation>ย้ายโต๊ะ</translation>
    </message>
    <message id="app.MoveTo">
        <source>Move to</source>
        <translation>ย้ายไปที่</translation>
    </message>
    <message id="app.NewOrder">
        <source>New order</source>
        <translation>สั่งอาหารใหม่</translation>
    </message>
    <message id="app.OrderList">
        <source>Order list</source>
        <translation>รายการออร์เดอร์</translation>
    </message>
    <message id="app.PrinterFailure">
        <source>The kitchen printer could not print.</source>
        <translation>เครื่องพิมพ์ในครัวพิมพ์ไม่สำเร็จ</translation>
    </message>
    <message id="app.PrinterSetting">
        <source>Printer settings</source>
        <translation>ตั้งค่าเครื่องพิมพ์</translation>
    </message>
    <message id="app.doYouWantCancelOrder">
        <source>Cancel order</source>
        <translation>ต้องการยกเลิกออร์เดอร์</translation>
    </message>
    <message id="msg.CancelOrderOf">
        <source>Order cancelled:</source>
        <translation>ยกเลิกออร์เดอร์แล้ว:</translation>
    </message>
    <message id="tables.NoTableToMove">
        <source>There is no other table to move to.</source>
        <translation>ไม่มีโต๊ะอื่นให้ย้ายไป</translation>
    </message>
    <message id="tables.OrderNotRead">
        <source>The order could not be read completely; its lines cannot be cancelled until it is read again.</source>
        <translation>อ่านข้อมูลออร์เดอร์ไม่ครบ ยังยกเลิกรายการไม่ได้จนกว่าจะอ่านใหม่สำเร็จ</translation>
    </message>
    <message id="tables.OrdersNotRead">
        <source>The orders could not be read from the shop service; the list shows the last ones read.</source>
        <translation>อ่านรายการออร์เดอร์จากระบบไม่ได้ รายการแสดงข้อมูลล่าสุดที่อ่านได้</translation>
    </message>
    <message id="tables.TablesNotRead">
        <source>The tables could not be read from the shop service; the board shows the last ones read and tries again.</source>
        <translation>อ่านข้อมูลโต๊ะจากระบบไม่ได้ หน้าจอแสดงข้อมูลล่าสุดและจะลองใหม่</translation>
    </message>
    <message id="tables.TargetsNotRead">
        <source>The tables to move to could not be read.</source>
        <translation>อ่านรายการโต๊ะที่ย้ายไปได้ไม่สำเร็จ</translation>
    </message>
    <message id="tables.OrderNotOnItsTable">
        <source>A line of this order is no longer on its table (paid, moved or cancelled at another till): its totals are not known here.</source>
        <translation>รายการหนึ่งของออร์เดอร์นี้ไม่อยู่บนโต๊ะแล้ว (ชำระ ย้าย หรือยกเลิกที่เครื่องอื่น) จึงยังไม่ทราบยอดรวมของออร์เดอร์นี้</translation>
    </message>
    <message id="tables.TableTotalNotNumber">
        <source>%1: its total could not be read (the shop service sent "%2"); its tile says so until it is read again.</source>
        <translation>%1: อ่านยอดรวมไม่ได้ (ระบบส่งค่า "%2" มา) ช่องโต๊ะจะแสดงข้อความนี้จนกว่าจะอ่านได้อีกครั้ง</translation>
    </message>
    <message id="tables.TileTotalNotRead">
        <source>total not read</source>
        <translation>อ่านยอดไม่ได้</translation>
    </message>
</context>
</TS>
