<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.DoYouWantCreatePosID">
        <source>This till has no POS number yet. Create one now?</source>
        <translation>This till has no POS number yet. Create one now?</translation>
    </message>
    <message id="app.MoreThan1Customer">
        <source>The table's orders have more than one customer. Set one customer for the table first.</source>
        <translation>The table's orders have more than one customer. Set one customer for the table first.</translation>
    </message>
    <message id="app.ReceiptPreview">
        <source>Bill preview</source>
        <translation>Bill preview</translation>
    </message>
    <message id="app.ReceiveAmount">
        <source>Received</source>
        <translation>Received</translation>
    </message>
    <message id="bill.BillNotLoaded">
        <source>The bill could not be read: %1 Close it and open the table again.</source>
        <translation>The bill could not be read: %1 Close it and open the table again.</translation>
    </message>
    <message id="bill.BillNotSaved">
        <source>The bill was not saved (%1): %2 The table's orders stay open; press Pay to try again.</source>
        <translation>The bill was not saved (%1): %2 The table's orders stay open; press Pay to try again.</translation>
    </message>
    <message id="bill.BillPartlyStored">
        <source>The bill was not finished (%1): only part of it is on the shop service. %2 Its receipt prints once the bill is finished.</source>
        <translation>The bill was not finished (%1): only part of it is on the shop service. %2 Its receipt prints once the bill is finished.</translation>
    </message>
    <message id="bill.BillMayBeStored">
        <source>The bill may have been stored (%1): %2 The table's orders stay open until it is finished; press Pay to go on.</source>
        <translation>The bill may have been stored (%1): %2 The table's orders stay open until it is finished; press Pay to go on.</translation>
    </message>
    <message id="bill.BillStoredNotEnded">
        <source>The bill is on the shop service, but receipt %1 is not printed yet: %2</source>
        <translation>The bill is on the shop service, but receipt %1 is not printed yet: %2</translation>
    </message>
    <message id="bill.EndNotRecordedNext">
        <source>Free space on that disk and press Pay again, or open the table again: the receipt prints then, and nothing is stored twice.</source>
        <translation>Free space on that disk and press Pay again, or open the table again: the receipt prints then, and nothing is stored twice.</translation>
    </message>
    <message id="bill.StoredTableClosed">
        <source>the table's orders closed</source>
        <translation>the table's orders closed</translation>
    </message>
    <message id="bill.CheckListNotSaved">
        <source>The check list was not saved: %1</source>
        <translation>The check list was not saved: %1</translation>
    </message>
    <message id="bill.Lines">
        <source>Bill lines</source>
        <translation>Bill lines</translation>
    </message>
    <message id="bill.NumbersUnreadable">
        <source>a quantity or price is not a number.</source>
        <translation>a quantity or price is not a number.</translation>
    </message>
    <message id="bill.StepTable">
        <source>closing the table's orders</source>
        <translation>closing the table's orders</translation>
    </message>
    <message id="bill.BillChanged">
        <source>The table's orders changed while the bill was open. The bill was read again: check it and press Pay again.</source>
        <translation>The table's orders changed while the bill was open. The bill was read again: check it and press Pay again.</translation>
    </message>
    <message id="bill.TableHasOtherOrders">
        <source>Receipt %1 is stored. The table also holds order %2, which is not on that bill, so the table stays open until it is paid: that order is now the table's bill. Pay it from the table's bill preview and the table closes.</source>
        <translation>Receipt %1 is stored. The table also holds order %2, which is not on that bill, so the table stays open until it is paid: that order is now the table's bill. Pay it from the table's bill preview and the table closes.</translation>
    </message>
    <message id="bill.BillFinished">
        <source>The bill of this table left unfinished was finished: receipt %1.</source>
        <translation>The bill of this table left unfinished was finished: receipt %1.</translation>
    </message>
    <message id="bill.BillFinishedTitle">
        <source>Bill finished</source>
        <translation>Bill finished</translation>
    </message>
    <message id="bill.Reprint">
        <source>Print the receipt again</source>
        <translation>Print the receipt again</translation>
    </message>
    <message id="bill.TableClosesWithNextBill">
        <source>Receipt %1 of this table is paid; its orders stay open until order %2, which is not on it, is paid. The bill shown is that order: paying it closes the table.</source>
        <translation>Receipt %1 of this table is paid; its orders stay open until order %2, which is not on it, is paid. The bill shown is that order: paying it closes the table.</translation>
    </message>
    <message id="bill.TableClosedForPaidBills">
        <source>The orders of paid receipt %1 were closed: nothing unpaid is left on the table.</source>
        <translation>The orders of paid receipt %1 were closed: nothing unpaid is left on the table.</translation>
    </message>
    <message id="bill.PaidElsewhere">
        <source>This table's orders are already paid on receipt %1 (till %2). Nothing was charged here: do not take payment again.</source>
        <translation>This table's orders are already paid on receipt %1 (till %2). Nothing was charged here: do not take payment again.</translation>
    </message>
    <message id="bill.PaidSameMoment">
        <source>Till %2 stored receipt %1 for this table at the same moment. Both receipts were taken back and nothing was charged: pay the table again.</source>
        <translation>Till %2 stored receipt %1 for this table at the same moment. Both receipts were taken back and nothing was charged: pay the table again.</translation>
    </message>
    <message id="bill.OrdersPaidElsewhere">
        <source>Order %1 is paid on receipt %2 and closes with the table; it is not on this bill.</source>
        <translation>Order %1 is paid on receipt %2 and closes with the table; it is not on this bill.</translation>
    </message>
    <message id="bill.OrderKeptMoving">
        <source>The paid order %1 was moved to another table while the table was being closed. Open this table's bill again to close it.</source>
        <translation>The paid order %1 was moved to another table while the table was being closed. Open this table's bill again to close it.</translation>
    </message>
    <message id="bill.ReceiptInProgress">
        <source>Receipt %1 of till %2, started at %3, is still being paid (unchanged for %4 min as seen here): its orders are not payable here until that till finishes it.</source>
        <translation>Receipt %1 of till %2, started at %3, is still being paid (unchanged for %4 min as seen here): its orders are not payable here until that till finishes it.</translation>
    </message>
    <message id="bill.ReceiptMayBeTakenOver">
        <source>That till has not finished it for a long time: you may take the receipt over.</source>
        <translation>That till has not finished it for a long time: you may take the receipt over.</translation>
    </message>
    <message id="bill.TakeOverNotNeeded">
        <source>Receipt %1 is no longer waiting: it was finished or cancelled meanwhile. The bill shows the table as it stands now.</source>
        <translation>Receipt %1 is no longer waiting: it was finished or cancelled meanwhile. The bill shows the table as it stands now.</translation>
    </message>
    <message id="bill.TakenOver">
        <source>Receipt %1 of till %2 was cancelled: its orders can be paid here now.</source>
        <translation>Receipt %1 of till %2 was cancelled: its orders can be paid here now.</translation>
    </message>
    <message id="bill.TakeOverFailed">
        <source>Receipt %1 could not be cancelled: it still holds its orders. Try again.</source>
        <translation>Receipt %1 could not be cancelled: it still holds its orders. Try again.</translation>
    </message>
    <message id="bill.ReceiptNotFound">
        <source>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</source>
        <translation>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</translation>
    </message>
    <message id="bill.TakeOverTitle">
        <source>Take over a receipt?</source>
        <translation>Take over a receipt?</translation>
    </message>
    <message id="bill.TakenOverBy">
        <source>%1 (receipt %2)</source>
        <translation>%1 (receipt %2)</translation>
    </message>
    <message id="bill.TakenOverByAnother">
        <source>another till</source>
        <translation>another till</translation>
    </message>
    <message id="bill.KeptReceiptCancelled">
        <source>Receipt %1 (table %2, %3) was taken over by %4 and cancelled while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>Receipt %1 (table %2, %3) was taken over by %4 and cancelled while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</translation>
    </message>
    <message id="bill.PaymentOnCancelled">
        <source>A payment of %1 was stored on it here and does not count: give that money back to the guests, or hand it to the till that now takes their payment.</source>
        <translation>A payment of %1 was stored on it here and does not count: give that money back to the guests, or hand it to the till that now takes their payment.</translation>
    </message>
    <message id="bill.NothingChargedOnCancelled">
        <source>Nothing was stored as paid on it here. If you took the guests' money for it (%1), give it back: their orders are paid on the other till.</source>
        <translation>Nothing was stored as paid on it here. If you took the guests' money for it (%1), give it back: their orders are paid on the other till.</translation>
    </message>
    <message id="bill.StockBack">
        <source>The stock it took out was put back (%1).</source>
        <translation>The stock it took out was put back (%1).</translation>
    </message>
    <message id="bill.StockBackKept">
        <source>The stock it took out (%1) is not back yet: it is put back when the receipt manager next opens.</source>
        <translation>The stock it took out (%1) is not back yet: it is put back when the receipt manager next opens.</translation>
    </message>
    <message id="bill.ReceiptStateNotRead">
        <source>Whether receipt %1 still stands could not be read: nothing more was stored on it. Press Pay again when the shop service answers.</source>
        <translation>Whether receipt %1 still stands could not be read: nothing more was stored on it. Press Pay again when the shop service answers.</translation>
    </message>
    <message id="bill.NoPaymentStored">
        <source>no payment</source>
        <translation>no payment</translation>
    </message>
    <message id="bill.TakeOverAsk">
        <source>Till %2 started receipt %1 and has not finished it: this till has seen it unchanged for %3 min (orders %4). Stored on it: %5. The guests may already have paid at that till: check with that till or the guests first. Take it over? Receipt %1 will be cancelled, with what is stored on it, and its orders can be paid here.</source>
        <translation>Till %2 started receipt %1 and has not finished it: this till has seen it unchanged for %3 min (orders %4). Stored on it: %5. The guests may already have paid at that till: check with that till or the guests first. Take it over? Receipt %1 will be cancelled, with what is stored on it, and its orders can be paid here.</translation>
    </message>
    <message id="bill.TakeOverNeedsRight">
        <source>Receipt %1 of till %2 may be taken over, but only by a user allowed to cancel receipts: ask one to sign in on this till.</source>
        <translation>Receipt %1 of till %2 may be taken over, but only by a user allowed to cancel receipts: ask one to sign in on this till.</translation>
    </message>
    <message id="bill.PaidWhileTakenOver">
        <source>Receipt %1 was taken over here, but till %2 stored a payment on it meanwhile (%3, seen at %4): the guests may already have paid there. Check with that till before taking their money again.</source>
        <translation>Receipt %1 was taken over here, but till %2 stored a payment on it meanwhile (%3, seen at %4): the guests may already have paid there. Check with that till before taking their money again.</translation>
    </message>
    <message id="bill.PaidOnCancelledReceipt">
        <source>Receipt %1 of till %2 was cancelled (taken over) with %3 paid on it (%4) for orders %5: the guests may already have paid at that till. Check with that till or the guests before taking their money again.</source>
        <translation>Receipt %1 of till %2 was cancelled (taken over) with %3 paid on it (%4) for orders %5: the guests may already have paid at that till. Check with that till or the guests before taking their money again.</translation>
    </message>
    <message id="bill.PaymentsAfterTakeOverUnread">
        <source>Receipt %1 was taken over here, but whether till %2 stored a payment on it meanwhile could not be read: check with that till before taking the guests' money.</source>
        <translation>Receipt %1 was taken over here, but whether till %2 stored a payment on it meanwhile could not be read: check with that till before taking the guests' money.</translation>
    </message>
    <message id="bill.Notes">
        <source>Notes on this bill</source>
        <translation>Notes on this bill</translation>
    </message>
    <message id="bill.PayAgainTitle">
        <source>Paid at another till?</source>
        <translation>Paid at another till?</translation>
    </message>
    <message id="bill.PayAgainQuestion">
        <source>Take the guests' money again here?</source>
        <translation>Take the guests' money again here?</translation>
    </message>
    <message id="bill.FinishStoppedQuestion">
        <source>Receipt %1 of till %2 is paid (%4) but that till stopped before writing its lines and stock out: orders %3 stay open. Check with that till first. Finish it here? Its lines are written from the orders, its stock taken out and the table closed; nothing is charged again.</source>
        <translation>Receipt %1 of till %2 is paid (%4) but that till stopped before writing its lines and stock out: orders %3 stay open. Check with that till first. Finish it here? Its lines are written from the orders, its stock taken out and the table closed; nothing is charged again.</translation>
    </message>
    <message id="bill.PaidWithoutLines">
        <source>Receipt %1 of till %2 is paid, but its lines and stock were never written (that till stopped): orders %3 stay open until it is finished.</source>
        <translation>Receipt %1 of till %2 is paid, but its lines and stock were never written (that till stopped): orders %3 stay open until it is finished.</translation>
    </message>
    <message id="bill.ReceiptMayBeFinished">
        <source>That till has not come back for a long time: you may finish it here.</source>
        <translation>That till has not come back for a long time: you may finish it here.</translation>
    </message>
    <message id="bill.FinishNeedsRight">
        <source>It may be finished here, but only by a user allowed to cancel receipts: ask one to sign in on this till.</source>
        <translation>It may be finished here, but only by a user allowed to cancel receipts: ask one to sign in on this till.</translation>
    </message>
    <message id="bill.FinishedElsewhere">
        <source>Receipt %1 was finished on another till while this one was away (its lines, stock and the table): nothing more was written here.</source>
        <translation>Receipt %1 was finished on another till while this one was away (its lines, stock and the table): nothing more was written here.</translation>
    </message>
    <message id="bill.StoppedFinished">
        <source>Receipt %1 of till %2 was finished here: its lines written, its stock taken out and the table closed.</source>
        <translation>Receipt %1 of till %2 was finished here: its lines written, its stock taken out and the table closed.</translation>
    </message>
    <message id="bill.CustomersNotCounted">
        <source>The bill was not paid: the table's customers could not be counted. %1</source>
        <translation>The bill was not paid: the table's customers could not be counted. %1</translation>
    </message>
    <message id="bill.FinishHeldByTill">
        <source>Receipt %1 is being finished by %2 right now (its lines and stock): nothing of it was written here. Open the table again in a moment to see it finished.</source>
        <translation>Receipt %1 is being finished by %2 right now (its lines and stock): nothing of it was written here. Open the table again in a moment to see it finished.</translation>
    </message>
    <message id="bill.FinishTakenOverSent">
        <source>Receipt %1 was finished on another till while this one was away: nothing more was written here. A line or stock document this till sent without an answer may be stored twice: check the receipt's lines and the stock card.</source>
        <translation>Receipt %1 was finished on another till while this one was away: nothing more was written here. A line or stock document this till sent without an answer may be stored twice: check the receipt's lines and the stock card.</translation>
    </message>
    <message id="bill.FinishOfOtherCancelled">
        <source>Receipt %1 (table %2, %3), which this till was finishing for the till that stopped, was cancelled meanwhile: nothing more was written on it here. This till took no money for it.</source>
        <translation>Receipt %1 (table %2, %3), which this till was finishing for the till that stopped, was cancelled meanwhile: nothing more was written on it here. This till took no money for it.</translation>
    </message>
    <message id="bill.FinishLinesOnCancelled">
        <source>The lines written here before the cancel stay on the cancelled receipt and count in no sale.</source>
        <translation>The lines written here before the cancel stay on the cancelled receipt and count in no sale.</translation>
    </message>
    <message id="bill.PaymentInDoubtOnCancelled">
        <source>Whether a payment of %1 sent from here reached it could not be read: check the receipt's payments before giving money back.</source>
        <translation>Whether a payment of %1 sent from here reached it could not be read: check the receipt's payments before giving money back.</translation>
    </message>
    <message id="bill.OwnBillFirst">
        <source>This till's own bill of the table (receipt %1) is not finished yet: press Pay or open the table again to finish it first, then receipt %2 can be finished.</source>
        <translation>This till's own bill of the table (receipt %1) is not finished yet: press Pay or open the table again to finish it first, then receipt %2 can be finished.</translation>
    </message>
    <message id="bill.KeptReceiptCancelledByManager">
        <source>Receipt %1 (table %2, %3) was cancelled by a manager (in the receipt manager) while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>Receipt %1 (table %2, %3) was cancelled by a manager (in the receipt manager) while this till was finishing it: nothing more was written on it, and it is not a sale of this till.</translation>
    </message>
    <message id="bill.OrdersPaidOn">
        <source>Its orders are paid now on %1.</source>
        <translation>Its orders are paid now on %1.</translation>
    </message>
    <message id="bill.KeptReceiptCancelledElsewhere">
        <source>Receipt %1 (table %2, %3) was cancelled while this till was finishing it, by a manager or by a till that took it over: nothing more was written on it, and it is not a sale of this till.</source>
        <translation>Receipt %1 (table %2, %3) was cancelled while this till was finishing it, by a manager or by a till that took it over: nothing more was written on it, and it is not a sale of this till.</translation>
    </message>
    <message id="bill.NothingChargedNotCovered">
        <source>Nothing was stored as paid on it here, and no other receipt pays its orders yet. If you took the guests' money for it (%1), check with the manager and the other tills before giving it back or taking it again.</source>
        <translation>Nothing was stored as paid on it here, and no other receipt pays its orders yet. If you took the guests' money for it (%1), check with the manager and the other tills before giving it back or taking it again.</translation>
    </message>
</context>
</TS>
