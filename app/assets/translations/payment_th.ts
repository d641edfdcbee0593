<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Baht">
        <source>baht</source>
        <translation>บาท</translation>
    </message>
    <message id="app.ChangeAmount">
        <source>Change</source>
        <translation>เงินทอน</translation>
    </message>
    <message id="app.CheckList">
        <source>Check list</source>
        <translation>ใบตรวจสอบ</translation>
    </message>
    <message id="app.CoPay">
        <source>Split</source>
        <translation>แบ่งจ่าย</translation>
    </message>
    <message id="app.MoneyNotEnough">
        <source>Not enough money received</source>
        <translation>รับเงินไม่พอ</translation>
    </message>
    <message id="app.OverPaid">
        <source>More than what remains to pay</source>
        <translation>เกินยอดที่ต้องชำระ</translation>
    </message>
    <message id="app.PayAgainToSave">
        <source>Press Pay again to save</source>
        <translation>กดชำระเงินอีกครั้งเพื่อบันทึก</translation>
    </message>
    <message id="app.PayWith">
        <source>Pay with</source>
        <translation>ชำระด้วย</translation>
    </message>
    <message id="app.PaymentList">
        <source>Payments</source>
        <translation>รายการชำระ</translation>
    </message>
    <message id="app.PrintedNotSuccessfully">
        <source>Not printed</source>
        <translation>พิมพ์ไม่สำเร็จ</translation>
    </message>
    <message id="app.QrPayment">
        <source>QR payment</source>
        <translation>ชำระด้วย QR</translation>
    </message>
    <message id="app.ReceiptAmountGuide">
        <source>Enter the amount received</source>
        <translation>ป้อนจำนวนเงินที่รับ</translation>
    </message>
    <message id="app.ReceiveMoneyNotEnough">
        <source>The payments do not add up to the amount due</source>
        <translation>ยอดแบ่งจ่ายไม่เท่ากับยอดที่ต้องชำระ</translation>
    </message>
    <message id="msg.DoYouWantCreatePosID">
        <source>This till has no POS number yet. Create one now?</source>
        <translation>เครื่องนี้ยังไม่มีหมายเลข POS ต้องการสร้างตอนนี้หรือไม่</translation>
    </message>
    <message id="payment.AmountNotANumber">
        <source>the amount received "%1" is not a number</source>
        <translation>จำนวนเงินที่รับ "%1" ไม่ใช่ตัวเลข</translation>
    </message>
    <message id="payment.Backspace">
        <source>Delete last digit</source>
        <translation>ลบตัวเลขตัวสุดท้าย</translation>
    </message>
    <message id="payment.BlankKey">
        <source>Blank key</source>
        <translation>ปุ่มว่าง</translation>
    </message>
    <message id="payment.ClearKey">
        <source>Clear</source>
        <translation>ล้าง</translation>
    </message>
    <message id="payment.NoDocumentNumber">
        <source>the service gave no document number</source>
        <translation>บริการร้านค้าไม่ได้ออกเลขที่เอกสาร</translation>
    </message>
    <message id="payment.NoPaymentTypes">
        <source>No payment type is set up. Add one under payment types first.</source>
        <translation>ยังไม่มีประเภทการชำระเงิน กรุณาเพิ่มที่เมนูประเภทการชำระเงินก่อน</translation>
    </message>
    <message id="payment.NoPosNumber">
        <source>This till has no POS number: the service did not give one. Try again.</source>
        <translation>เครื่องนี้ยังไม่มีหมายเลข POS บริการร้านค้าไม่ได้ออกให้ กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="payment.NoQrCode">
        <source>This account cannot be shown as a QR code</source>
        <translation>บัญชีนี้สร้าง QR ไม่ได้</translation>
    </message>
    <message id="payment.PaymentTypesNotLoaded">
        <source>The payment types could not be loaded. Close and open the payment again.</source>
        <translation>โหลดประเภทการชำระเงินไม่ได้ กรุณาปิดแล้วเปิดหน้าชำระเงินใหม่</translation>
    </message>
    <message id="payment.QrNotice">
        <source>Check the payment in your bank app before you confirm</source>
        <translation>ตรวจสอบยอดเงินในแอปธนาคารก่อนยืนยัน</translation>
    </message>
    <message id="payment.SaleNotSaved">
        <source>The sale was not saved (%1): %2 The cart is kept; press Pay to try again.</source>
        <translation>ยังไม่ได้บันทึกการขาย (%1): %2 รายการในตะกร้ายังอยู่ กดชำระเงินเพื่อลองอีกครั้ง</translation>
    </message>
    <message id="payment.StepLines">
        <source>bill lines</source>
        <translation>รายการสินค้าในใบเสร็จ</translation>
    </message>
    <message id="payment.StepOrder">
        <source>order</source>
        <translation>ใบสั่งอาหาร</translation>
    </message>
    <message id="payment.StepPayments">
        <source>payments</source>
        <translation>รายการชำระเงิน</translation>
    </message>
    <message id="payment.StepReceipt">
        <source>receipt</source>
        <translation>ใบเสร็จ</translation>
    </message>
    <message id="payment.StepStock">
        <source>stock</source>
        <translation>สต็อกสินค้า</translation>
    </message>
    <message id="payment.PersonLess">
        <source>One person less</source>
        <translation>ลดจำนวนคน</translation>
    </message>
    <message id="payment.PersonMore">
        <source>One person more</source>
        <translation>เพิ่มจำนวนคน</translation>
    </message>
    <message id="payment.OrderClosedNotCancelled">
        <source>Order %1 was closed on the counter by another till before it could be cancelled. If the kitchen display still shows it, clear it there: it is not to be made.</source>
        <translation>ออร์เดอร์ %1 ถูกปิดที่โต๊ะขายหน้าร้านโดยเครื่องอื่นก่อนที่จะยกเลิกได้ หากจอครัวยังแสดงออร์เดอร์นี้ กรุณาเคลียร์ที่จอครัว ไม่ต้องทำรายการนี้</translation>
    </message>
    <message id="payment.TableHasOrders">
        <source>Table %1 has open orders that are not in this sale (%2): paying here would close them unpaid. Pay them from the table's bill (check-out board or table board), or sell on the counter table.</source>
        <translation>โต๊ะ %1 มีออร์เดอร์ที่เปิดอยู่ซึ่งไม่อยู่ในการขายนี้ (%2) หากชำระเงินที่นี่จะทำให้ออร์เดอร์เหล่านั้นถูกปิดโดยยังไม่ได้ชำระ กรุณาชำระจากบิลของโต๊ะ (หน้าเช็คบิลหรือผังโต๊ะ) หรือขายที่โต๊ะขายหน้าร้าน</translation>
    </message>
    <message id="payment.CheckStockCard">
        <source>The stock move of %1 for receipt %2 may not have been stored: check %1 on the stock card.</source>
        <translation>การตัดสต็อกของ %1 สำหรับใบเสร็จ %2 อาจยังไม่ได้บันทึก กรุณาตรวจสอบ %1 ในบัตรสต็อก</translation>
    </message>
    <message id="payment.ClosedUnpaid">
        <source>Order %1 (%2) stood unpaid on the counter table for too long and was closed with it, without a receipt. Check it with the kitchen and take its payment if it was served.</source>
        <translation>ออร์เดอร์ %1 (%2) ค้างชำระบนโต๊ะหน้าร้านนานเกินไป และถูกปิดพร้อมโต๊ะโดยไม่มีใบเสร็จ กรุณาตรวจสอบกับครัวและรับชำระหากเสิร์ฟแล้ว</translation>
    </message>
    <message id="payment.SaleTakenOverRingAgain">
        <source>Nothing of this sale counts as sold: ring it up again if the guest still wants it.</source>
        <translation>รายการขายนี้ไม่นับเป็นยอดขาย ถ้าลูกค้ายังต้องการ ให้ทำรายการใหม่</translation>
    </message>
    <message id="payment.LeftSaleFinished">
        <source>Receipt %1 (amount %2), left unfinished when the till stopped, was finished: its payment is stored.</source>
        <translation>ใบเสร็จ %1 (ยอด %2) ที่ค้างอยู่ตอนเครื่องหยุดทำงาน บันทึกเสร็จแล้ว รับชำระเรียบร้อย</translation>
    </message>
    <message id="payment.LeftSaleUndone">
        <source>Receipt %1 (amount %2), left unfinished when the till stopped, was cancelled: it does not count. Give the payment back or sell again.</source>
        <translation>ใบเสร็จ %1 (ยอด %2) ที่ค้างอยู่ตอนเครื่องหยุดทำงาน ถูกยกเลิกแล้ว ไม่นับเป็นยอดขาย กรุณาคืนเงินหรือขายใหม่</translation>
    </message>
    <message id="payment.SalePartlyStored">
        <source>The sale was not finished (%1): only part of it is on the shop service. %2</source>
        <translation>การขายยังไม่ครบ (%1): บนบริการของร้านมีเพียงบางส่วน %2</translation>
    </message>
    <message id="payment.PartlyStoredNext">
        <source>Free space on that disk, keep the cart and press Pay again: this same sale is finished from where it stopped, nothing stored twice. If the till is restarted first, its start cancels what was stored and the sale must be rung up again.</source>
        <translation>ให้เพิ่มพื้นที่ว่างในดิสก์นั้น เก็บรายการในตะกร้าไว้แล้วกดชำระเงินอีกครั้ง การขายเดิมนี้จะทำต่อจากขั้นที่หยุดไว้โดยไม่บันทึกซ้ำ หากเปิดเครื่องใหม่ก่อน เครื่องจะยกเลิกส่วนที่บันทึกไว้ตอนเริ่ม และต้องขายรายการนี้ใหม่</translation>
    </message>
    <message id="payment.SaleMayBeStored">
        <source>The sale may have been stored (%1): %2 The cart is kept; press Pay again to go on from where it stopped.</source>
        <translation>การขายอาจบันทึกแล้ว (%1): %2 รายการในตะกร้ายังอยู่ กดชำระเงินอีกครั้งเพื่อทำต่อจากขั้นที่หยุดไว้</translation>
    </message>
    <message id="payment.SaleStoredNotEnded">
        <source>The sale is on the shop service, but receipt %1 is not printed yet: %2</source>
        <translation>การขายอยู่บนบริการของร้านแล้ว แต่ยังไม่ได้พิมพ์ใบเสร็จ %1: %2</translation>
    </message>
    <message id="payment.EndNotRecordedNext">
        <source>Free space on that disk, keep the cart and press Pay again: the receipt prints then, and nothing is stored twice. If the till is restarted first, its start finishes the sale and prints the receipt.</source>
        <translation>ให้เพิ่มพื้นที่ว่างในดิสก์นั้น เก็บรายการในตะกร้าไว้แล้วกดชำระเงินอีกครั้ง ใบเสร็จจะพิมพ์ตอนนั้นโดยไม่บันทึกซ้ำ หากเปิดเครื่องใหม่ก่อน เครื่องจะบันทึกการขายนี้ให้ครบตอนเริ่มและพิมพ์ใบเสร็จ</translation>
    </message>
    <message id="payment.StoredReceipt">
        <source>receipt %1 of %2</source>
        <translation>ใบเสร็จ %1 ยอด %2</translation>
    </message>
    <message id="payment.StoredPayment">
        <source>payment %1 (%2)</source>
        <translation>การชำระ %1 (%2)</translation>
    </message>
    <message id="payment.StoredReceiptLines">
        <source>the receipt's %1 lines</source>
        <translation>รายการในใบเสร็จ %1 รายการ</translation>
    </message>
    <message id="payment.StoredStock">
        <source>stock document %1</source>
        <translation>เอกสารสต็อก %1</translation>
    </message>
    <message id="payment.StoredStockLines">
        <source>the stock document's lines</source>
        <translation>รายการในเอกสารสต็อก</translation>
    </message>
    <message id="payment.StoredOnHand">
        <source>the stock on hand of its items</source>
        <translation>ยอดคงเหลือของสินค้าในรายการ</translation>
    </message>
</context>
</TS>
