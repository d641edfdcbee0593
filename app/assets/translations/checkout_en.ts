<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="app.CloseShift">
        <source>Close shift</source>
        <translation>Close shift</translation>
    </message>
    <message id="app.Income">
        <source>Income</source>
        <translation>Income</translation>
    </message>
    <message id="app.Ledger">
        <source>Cash book</source>
        <translation>Cash book</translation>
    </message>
    <message id="app.LedgerClose">
        <source>Close cash book</source>
        <translation>Close cash book</translation>
    </message>
    <message id="app.SaleAmount">
        <source>Shift sales</source>
        <translation>Shift sales</translation>
    </message>
    <message id="app.To">
        <source>to</source>
        <translation>to</translation>
    </message>
    <message id="checkout.AmountNotNumber">
        <source>"%1" is not an amount. Nothing was saved.</source>
        <translation>"%1" is not an amount. Nothing was saved.</translation>
    </message>
    <message id="checkout.LineType">
        <source>Line type</source>
        <translation>Line type</translation>
    </message>
    <message id="checkout.NoDocumentNumber">
        <source>No document number could be drawn. Nothing was saved; try again.</source>
        <translation>No document number could be drawn. Nothing was saved; try again.</translation>
    </message>
    <message id="msg.CanNotEdit">
        <source>This line cannot be edited</source>
        <translation>This line cannot be edited</translation>
    </message>
    <message id="msg.DoYouWantCloseLedger">
        <source>Close the cash book and store its lines?</source>
        <translation>Close the cash book and store its lines?</translation>
    </message>
    <message id="msg.DoYouWantCloseShift">
        <source>Close the shift for these receipts?</source>
        <translation>Close the shift for these receipts?</translation>
    </message>
    <message id="msg.NoData">
        <source>No data</source>
        <translation>No data</translation>
    </message>
    <message id="app.DoCancelReceipt">
        <source>Cancel receipt</source>
        <translation>Cancel receipt</translation>
    </message>
    <message id="app.NotAllowReceiptCancel">
        <source>You are not allowed to cancel receipts</source>
        <translation>You are not allowed to cancel receipts</translation>
    </message>
    <message id="checkout.AlreadyCancelled">
        <source>This receipt is already cancelled; no stock was moved.</source>
        <translation>This receipt is already cancelled; no stock was moved.</translation>
    </message>
    <message id="checkout.CostsNotRead">
        <source>The cost of %1 paid receipt(s) could not be read: the day's cost leaves them out and the day's figures were not stored. %2</source>
        <translation>The cost of %1 paid receipt(s) could not be read: the day's cost leaves them out and the day's figures were not stored. %2</translation>
    </message>
    <message id="checkout.NextDay">
        <source>Next day</source>
        <translation>Next day</translation>
    </message>
    <message id="checkout.PreviousDay">
        <source>Previous day</source>
        <translation>Previous day</translation>
    </message>
    <message id="checkout.StockNotReturned">
        <source>Receipt %1 is cancelled, but its stock is not all returned yet: %2. Tap Cancel again or open the receipt again to finish returning it.</source>
        <translation>Receipt %1 is cancelled, but its stock is not all returned yet: %2. Tap Cancel again or open the receipt again to finish returning it.</translation>
    </message>
    <message id="menu.Sort">
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message id="menu.receipt_manage">
        <source>Receipts</source>
        <translation>Receipts</translation>
    </message>
    <message id="app.ParingScreen">
        <source>Pair customer display</source>
        <translation>Pair customer display</translation>
    </message>
    <message id="menu.check_out">
        <source>Check-out</source>
        <translation>Check-out</translation>
    </message>
    <message id="checkout.FinishCashBookFirst">
        <source>Cash book %1 was only partly saved. Save it again to finish it before changing the lines.</source>
        <translation>Cash book %1 was only partly saved. Save it again to finish it before changing the lines.</translation>
    </message>
    <message id="checkout.ShiftRecordUnconfirmed">
        <source>Shift %1 is closed, but the service never confirmed that it stored the shift record (sale %2). It was not sent again, so that the shift is not counted twice: ask whoever looks after the shop's service whether shift %1 is stored.</source>
        <translation>Shift %1 is closed, but the service never confirmed that it stored the shift record (sale %2). It was not sent again, so that the shift is not counted twice: ask whoever looks after the shop's service whether shift %1 is stored.</translation>
    </message>
    <message id="checkout.ShiftClosed">
        <source>Shift %1 closed: sale %2.</source>
        <translation>Shift %1 closed: sale %2.</translation>
    </message>
    <message id="checkout.ShiftClosedSomeWait">
        <source>Shift %1 closed: sale %2. %3 receipt(s) still wait for their payment or could not be read, and stay for the next close.</source>
        <translation>Shift %1 closed: sale %2. %3 receipt(s) still wait for their payment or could not be read, and stay for the next close.</translation>
    </message>
    <message id="checkout.ShiftStampedNotBooked">
        <source>%1 of it stamped and not booked</source>
        <translation>%1 of it stamped and not booked</translation>
    </message>
    <message id="checkout.ShiftBookedTakenOver">
        <source>%1 of it was stamped by the close %2 it took over and never booked there: booked in this shift (%3 receipt(s)).</source>
        <translation>%1 of it was stamped by the close %2 it took over and never booked there: booked in this shift (%3 receipt(s)).</translation>
    </message>
    <message id="checkout.ShiftRecordedTakenOver">
        <source>The close %1 it took over had stamped and booked %2 receipt(s) and never sent its shift record: recorded in this shift.</source>
        <translation>The close %1 it took over had stamped and booked %2 receipt(s) and never sent its shift record: recorded in this shift.</translation>
    </message>
    <message id="checkout.TakenOverNotRead">
        <source>What the close %1 taken over stamped could not be read: nothing was written. Try again.</source>
        <translation>What the close %1 taken over stamped could not be read: nothing was written. Try again.</translation>
    </message>
    <message id="checkout.ShiftWrittenNoRecord">
        <source>%1 of %2 receipt(s) stamped, %3 of %4 payment group(s) booked, its shift record not written</source>
        <translation>%1 of %2 receipt(s) stamped, %3 of %4 payment group(s) booked, its shift record not written</translation>
    </message>
    <message id="checkout.ShiftWritten">
        <source>the shift record (sale %1), %2 of %3 receipt(s) stamped, %4 of %5 payment group(s) booked</source>
        <translation>the shift record (sale %1), %2 of %3 receipt(s) stamped, %4 of %5 payment group(s) booked</translation>
    </message>
    <message id="checkout.CashBookWritten">
        <source>the cash book's header (income %1) and %2 of its %3 line(s)</source>
        <translation>the cash book's header (income %1) and %2 of its %3 line(s)</translation>
    </message>
    <message id="checkout.ReceiptsAwaitPayment">
        <source>Nothing was closed: %1 receipt(s) still wait for their payment to be stored or could not be read.</source>
        <translation>Nothing was closed: %1 receipt(s) still wait for their payment to be stored or could not be read.</translation>
    </message>
    <message id="checkout.CashBookClosed">
        <source>Cash book %1 saved: income %2.</source>
        <translation>Cash book %1 saved: income %2.</translation>
    </message>
    <message id="checkout.ReceiptLinesNotLoaded">
        <source>The receipt's lines have not loaded yet, so its stock cannot be returned. Wait for them, then cancel.</source>
        <translation>The receipt's lines have not loaded yet, so its stock cannot be returned. Wait for them, then cancel.</translation>
    </message>
    <message id="checkout.ShiftLineNotEditable">
        <source>Shift closing wrote this sales line; it cannot be changed or deleted here.</source>
        <translation>Shift closing wrote this sales line; it cannot be changed or deleted here.</translation>
    </message>
    <message id="receipt.InProgressAt">
        <source>in progress at %1 since %2</source>
        <translation>in progress at %1 since %2</translation>
    </message>
    <message id="receipt.NotCounted">
        <source>Receipt %1 (%2) %3: not counted as taken.</source>
        <translation>Receipt %1 (%2) %3: not counted as taken.</translation>
    </message>
    <message id="checkout.NotCountedYet">
        <source>not paid in full yet, not counted</source>
        <translation>not paid in full yet, not counted</translation>
    </message>
    <message id="checkout.InProgressNotCounted">
        <source>In progress, not counted in the total: %1</source>
        <translation>In progress, not counted in the total: %1</translation>
    </message>
    <message id="checkout.ReprintStateNotRead">
        <source>Receipt %1 was not printed: could not read whether it is paid. Try again.</source>
        <translation>Receipt %1 was not printed: could not read whether it is paid. Try again.</translation>
    </message>
    <message id="checkout.ReprintInProgress">
        <source>Receipt %1 is not printed: it is %2 and not paid in full yet.</source>
        <translation>Receipt %1 is not printed: it is %2 and not paid in full yet.</translation>
    </message>
    <message id="checkout.TableTotalNotNumber">
        <source>The open tables could not be read: the total of %1 came as "%2", which is no number.</source>
        <translation>The open tables could not be read: the total of %1 came as "%2", which is no number.</translation>
    </message>
    <message id="receipt.TotalNotAmount">
        <source>The total of receipt %1 is not an amount (&quot;%2&quot;).</source>
        <translation>The total of receipt %1 is not an amount (&quot;%2&quot;).</translation>
    </message>
    <message id="receipt.PaymentNotAmount">
        <source>A payment of receipt %1 is not an amount.</source>
        <translation>A payment of receipt %1 is not an amount.</translation>
    </message>
    <message id="receipt.SomeNotRead">
        <source>%1 receipt(s) could not be read (shown &quot;?&quot;) and are not counted. %2: %3</source>
        <translation>%1 receipt(s) could not be read (shown &quot;?&quot;) and are not counted. %2: %3</translation>
    </message>
    <message id="checkout.ReceiptDateUnreadable">
        <source>Receipt %1 was not cancelled: its date on the shop service (&quot;%2&quot;) cannot be read, so the stock it took out cannot be looked up. Nothing was changed: have the receipt's date mended on the shop service, then cancel it again.</source>
        <translation>Receipt %1 was not cancelled: its date on the shop service (&quot;%2&quot;) cannot be read, so the stock it took out cannot be looked up. Nothing was changed: have the receipt's date mended on the shop service, then cancel it again.</translation>
    </message>
</context>
</TS>
