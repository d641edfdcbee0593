<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Back">
        <source>Back</source>
        <translation>กลับ</translation>
    </message>
    <message id="app.CloseShift">
        <source>Close shift</source>
        <translation>ปิดกะ</translation>
    </message>
    <message id="app.Income">
        <source>Income</source>
        <translation>รายรับ</translation>
    </message>
    <message id="app.Ledger">
        <source>Cash book</source>
        <translation>สมุดเงินสด</translation>
    </message>
    <message id="app.LedgerClose">
        <source>Close cash book</source>
        <translation>ปิดสมุดเงินสด</translation>
    </message>
    <message id="app.SaleAmount">
        <source>Shift sales</source>
        <translation>ยอดขายกะ</translation>
    </message>
    <message id="app.To">
        <source>to</source>
        <translation>ถึง</translation>
    </message>
    <message id="checkout.AmountNotNumber">
        <source>"%1" is not an amount. Nothing was saved.</source>
        <translation>"%1" ไม่ใช่จำนวนเงิน ยังไม่ได้บันทึกสิ่งใด</translation>
    </message>
    <message id="checkout.LineType">
        <source>Line type</source>
        <translation>ประเภทรายการ</translation>
    </message>
    <message id="checkout.NoDocumentNumber">
        <source>No document number could be drawn. Nothing was saved; try again.</source>
        <translation>ขอเลขที่เอกสารไม่ได้ ยังไม่ได้บันทึกสิ่งใด กรุณาลองอีกครั้ง</translation>
    </message>
    <message id="msg.CanNotEdit">
        <source>This line cannot be edited</source>
        <translation>แก้ไขรายการนี้ไม่ได้</translation>
    </message>
    <message id="msg.DoYouWantCloseLedger">
        <source>Close the cash book and store its lines?</source>
        <translation>ต้องการปิดสมุดเงินสดและบันทึกรายการหรือไม่</translation>
    </message>
    <message id="msg.DoYouWantCloseShift">
        <source>Close the shift for these receipts?</source>
        <translation>ต้องการปิดกะสำหรับใบเสร็จเหล่านี้หรือไม่</translation>
    </message>
    <message id="msg.NoData">
        <source>No data</source>
        <translation>ไม่มีข้อมูล</translation>
    </message>
    <message id="app.DoCancelReceipt">
        <source>Cancel receipt</source>
        <translation>ยกเลิกใบเสร็จ</translation>
    </message>
    <message id="app.NotAllowReceiptCancel">
        <source>You are not allowed to cancel receipts</source>
        <translation>คุณไม่มีสิทธิ์ยกเลิกใบเสร็จ</translation>
    </message>
    <message id="checkout.AlreadyCancelled">
        <source>This receipt is already cancelled; no stock was moved.</source>
        <translation>ใบเสร็จนี้ถูกยกเลิกแล้ว ไม่มีการคืนสต็อก</translation>
    </message>
    <message id="checkout.CostsNotRead">
        <source>The cost of %1 paid receipt(s) could not be read: the day's cost leaves them out and the day's figures were not stored. %2</source>
        <translation>อ่านต้นทุนของใบเสร็จที่ชำระแล้ว %1 ใบไม่ได้ ต้นทุนของวันจึงไม่รวมใบเหล่านั้น และยังไม่บันทึกยอดของวัน %2</translation>
    </message>
    <message id="checkout.NextDay">
        <source>Next day</source>
        <translation>วันถัดไป</translation>
    </message>
    <message id="checkout.PreviousDay">
        <source>Previous day</source>
        <translation>วันก่อนหน้า</translation>
    </message>
    <message id="checkout.StockNotReturned">
        <source>Receipt %1 is cancelled, but its stock is not all returned yet: %2. Tap Cancel again or open the receipt again to finish returning it.</source>
        <translation>ยกเลิกใบเสร็จ %1 แล้ว แต่ยังคืนสต๊อกไม่ครบ: %2 กดยกเลิกอีกครั้งหรือเปิดใบเสร็จใหม่เพื่อคืนสต๊อกให้ครบ</translation>
    </message>
    <message id="menu.Sort">
        <source>Sort</source>
        <translation>เรียงลำดับ</translation>
    </message>
    <message id="menu.receipt_manage">
        <source>Receipts</source>
        <translation>จัดการใบเสร็จ</translation>
    </message>
    <message id="app.ParingScreen">
        <source>Pair customer display</source>
        <translation>จับคู่จอลูกค้า</translation>
    </message>
    <message id="menu.check_out">
        <source>Check-out</source>
        <translation>เช็คบิล</translation>
    </message>
    <message id="checkout.FinishCashBookFirst">
        <source>Cash book %1 was only partly saved. Save it again to finish it before changing the lines.</source>
        <translation>สมุดเงินสด %1 บันทึกไม่ครบ กรุณากดบันทึกอีกครั้งให้เสร็จก่อนแก้ไขรายการ</translation>
    </message>
    <message id="checkout.ShiftRecordUnconfirmed">
        <source>Shift %1 is closed, but the service never confirmed that it stored the shift record (sale %2). It was not sent again, so that the shift is not counted twice: ask whoever looks after the shop's service whether shift %1 is stored.</source>
        <translation>ปิดกะ %1 แล้ว แต่ระบบไม่ได้ยืนยันว่าบันทึกข้อมูลกะ (ยอดขาย %2) ไว้แล้ว จึงไม่ส่งซ้ำเพื่อไม่ให้นับยอดซ้ำ กรุณาให้ผู้ดูแลระบบของร้านตรวจสอบว่ามีกะ %1 บันทึกไว้หรือไม่</translation>
    </message>
    <message id="checkout.ShiftClosed">
        <source>Shift %1 closed: sale %2.</source>
        <translation>ปิดกะ %1 แล้ว ยอดขาย %2</translation>
    </message>
    <message id="checkout.ShiftClosedSomeWait">
        <source>Shift %1 closed: sale %2. %3 receipt(s) still wait for their payment or could not be read, and stay for the next close.</source>
        <translation>ปิดกะ %1 แล้ว ยอดขาย %2 มีใบเสร็จ %3 ใบที่ยังรอการชำระเงินหรืออ่านไม่ได้ จะปิดในกะถัดไป</translation>
    </message>
    <message id="checkout.ShiftStampedNotBooked">
        <source>%1 of it stamped and not booked</source>
        <translation>ยอด %1 ประทับกะแล้วแต่ยังไม่ได้ลงบัญชี</translation>
    </message>
    <message id="checkout.ShiftBookedTakenOver">
        <source>%1 of it was stamped by the close %2 it took over and never booked there: booked in this shift (%3 receipt(s)).</source>
        <translation>ยอด %1 ในกะนี้ถูกประทับโดยการปิดกะ %2 ที่รับช่วงมาแต่ไม่ได้ลงบัญชีไว้ ลงบัญชีในกะนี้แล้ว (ใบเสร็จ %3 ใบ)</translation>
    </message>
    <message id="checkout.ShiftRecordedTakenOver">
        <source>The close %1 it took over had stamped and booked %2 receipt(s) and never sent its shift record: recorded in this shift.</source>
        <translation>การปิดกะ %1 ที่รับช่วงมาประทับและลงบัญชีใบเสร็จ %2 ใบแล้ว แต่ไม่ได้ส่งบันทึกกะ บันทึกไว้ในกะนี้แล้ว</translation>
    </message>
    <message id="checkout.TakenOverNotRead">
        <source>What the close %1 taken over stamped could not be read: nothing was written. Try again.</source>
        <translation>อ่านใบเสร็จที่การปิดกะ %1 ที่รับช่วงมาประทับไว้ไม่ได้ ยังไม่ได้บันทึกอะไร ลองอีกครั้ง</translation>
    </message>
    <message id="checkout.ShiftWrittenNoRecord">
        <source>%1 of %2 receipt(s) stamped, %3 of %4 payment group(s) booked, its shift record not written</source>
        <translation>ประทับกะในใบเสร็จ %1 จาก %2 ใบ ลงบัญชีกลุ่มการชำระเงิน %3 จาก %4 กลุ่ม ยังไม่ได้บันทึกกะ</translation>
    </message>
    <message id="checkout.ShiftWritten">
        <source>the shift record (sale %1), %2 of %3 receipt(s) stamped, %4 of %5 payment group(s) booked</source>
        <translation>บันทึกกะ (ยอดขาย %1) ประทับกะในใบเสร็จ %2 จาก %3 ใบ ลงบัญชีกลุ่มการชำระเงิน %4 จาก %5 กลุ่ม</translation>
    </message>
    <message id="checkout.CashBookWritten">
        <source>the cash book's header (income %1) and %2 of its %3 line(s)</source>
        <translation>หัวสมุดเงินสด (รายรับ %1) และรายการ %2 จาก %3 รายการ</translation>
    </message>
    <message id="checkout.ReceiptsAwaitPayment">
        <source>Nothing was closed: %1 receipt(s) still wait for their payment to be stored or could not be read.</source>
        <translation>ยังไม่ได้ปิดกะ มีใบเสร็จ %1 ใบที่ยังรอบันทึกการชำระเงินหรืออ่านไม่ได้</translation>
    </message>
    <message id="checkout.CashBookClosed">
        <source>Cash book %1 saved: income %2.</source>
        <translation>บันทึกสมุดเงินสด %1 แล้ว รายรับ %2</translation>
    </message>
    <message id="checkout.ReceiptLinesNotLoaded">
        <source>The receipt's lines have not loaded yet, so its stock cannot be returned. Wait for them, then cancel.</source>
        <translation>ยังโหลดรายการของใบเสร็จไม่เสร็จ จึงคืนสต๊อกไม่ได้ กรุณารอให้รายการแสดงก่อนแล้วจึงยกเลิก</translation>
    </message>
    <message id="checkout.ShiftLineNotEditable">
        <source>Shift closing wrote this sales line; it cannot be changed or deleted here.</source>
        <translation>บรรทัดยอดขายนี้มาจากการปิดกะ แก้ไขหรือลบที่นี่ไม่ได้</translation>
    </message>
    <message id="receipt.InProgressAt">
        <source>in progress at %1 since %2</source>
        <translation>กำลังชำระที่ %1 ตั้งแต่ %2</translation>
    </message>
    <message id="receipt.NotCounted">
        <source>Receipt %1 (%2) %3: not counted as taken.</source>
        <translation>ใบเสร็จ %1 (%2) %3 ยังไม่นับเป็นยอดที่รับเงินแล้ว</translation>
    </message>
    <message id="checkout.NotCountedYet">
        <source>not paid in full yet, not counted</source>
        <translation>ยังชำระไม่ครบ ไม่นับในยอด</translation>
    </message>
    <message id="checkout.InProgressNotCounted">
        <source>In progress, not counted in the total: %1</source>
        <translation>กำลังชำระ ไม่รวมในยอด: %1</translation>
    </message>
    <message id="checkout.ReprintStateNotRead">
        <source>Receipt %1 was not printed: could not read whether it is paid. Try again.</source>
        <translation>ไม่ได้พิมพ์ใบเสร็จ %1 เพราะอ่านไม่ได้ว่าชำระแล้วหรือยัง ลองใหม่อีกครั้ง</translation>
    </message>
    <message id="checkout.ReprintInProgress">
        <source>Receipt %1 is not printed: it is %2 and not paid in full yet.</source>
        <translation>ไม่พิมพ์ใบเสร็จ %1 เพราะ%2 และยังชำระไม่ครบ</translation>
    </message>
    <message id="checkout.TableTotalNotNumber">
        <source>The open tables could not be read: the total of %1 came as "%2", which is no number.</source>
        <translation>อ่านโต๊ะที่เปิดอยู่ไม่ได้: ยอดรวมของ %1 ได้มาเป็น "%2" ซึ่งไม่ใช่ตัวเลข</translation>
    </message>
    <message id="receipt.TotalNotAmount">
        <source>The total of receipt %1 is not an amount (&quot;%2&quot;).</source>
        <translation>ยอดรวมของใบเสร็จ %1 ไม่ใช่จำนวนเงิน (&quot;%2&quot;)</translation>
    </message>
    <message id="receipt.PaymentNotAmount">
        <source>A payment of receipt %1 is not an amount.</source>
        <translation>ยอดชำระของใบเสร็จ %1 ไม่ใช่จำนวนเงิน</translation>
    </message>
    <message id="receipt.SomeNotRead">
        <source>%1 receipt(s) could not be read (shown &quot;?&quot;) and are not counted. %2: %3</source>
        <translation>อ่านใบเสร็จไม่ได้ %1 ใบ (แสดง &quot;?&quot;) และไม่นับรวมในยอด %2: %3</translation>
    </message>
    <message id="checkout.ReceiptDateUnreadable">
        <source>Receipt %1 was not cancelled: its date on the shop service (&quot;%2&quot;) cannot be read, so the stock it took out cannot be looked up. Nothing was changed: have the receipt's date mended on the shop service, then cancel it again.</source>
        <translation>ยังไม่ได้ยกเลิกใบเสร็จ %1: อ่านวันที่ของใบเสร็จบนบริการของร้าน (&quot;%2&quot;) ไม่ได้ จึงค้นสต๊อกที่ใบเสร็จนี้ตัดออกไปไม่ได้ ไม่มีการเปลี่ยนแปลงใด ๆ ให้แก้วันที่ของใบเสร็จบนบริการของร้านก่อน แล้วจึงยกเลิกอีกครั้ง</translation>
    </message>
</context>
</TS>
