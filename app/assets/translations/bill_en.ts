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
        <source>Receipt %1 of till %2, started at %3 (%4 min ago), is still being paid: its orders are not payable here until that till finishes it.</source>
        <translation>Receipt %1 of till %2, started at %3 (%4 min ago), is still being paid: its orders are not payable here until that till finishes it.</translation>
    </message>
    <message id="bill.ReceiptMayBeTakenOver">
        <source>That till has not finished it for a long time: you may take the receipt over.</source>
        <translation>That till has not finished it for a long time: you may take the receipt over.</translation>
    </message>
    <message id="bill.TakeOverQuestion">
        <source>Till %2 started receipt %1 %3 minutes ago and has not finished it (orders %4). Take it over? Receipt %1 will be cancelled and its orders can be paid here.</source>
        <translation>Till %2 started receipt %1 %3 minutes ago and has not finished it (orders %4). Take it over? Receipt %1 will be cancelled and its orders can be paid here.</translation>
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
    <message id="bill.ReceiptCancelledElsewhere">
        <source>Receipt %1 was cancelled on another till before it was finished: nothing more was stored on it, and no money counts as taken on it.</source>
        <translation>Receipt %1 was cancelled on another till before it was finished: nothing more was stored on it, and no money counts as taken on it.</translation>
    </message>
    <message id="bill.ReceiptNotFound">
        <source>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</source>
        <translation>Receipt %1 is not among the table's receipts on the shop service yet. Nothing more was stored: press Pay again in a moment.</translation>
    </message>
    <message id="bill.TakeOverTitle">
        <source>Take over a receipt?</source>
        <translation>Take over a receipt?</translation>
    </message>
    <message id="bill.CustomersNotCounted">
        <source>The bill was not paid: the table's customers could not be counted. %1</source>
        <translation>The bill was not paid: the table's customers could not be counted. %1</translation>
    </message>
</context>
</TS>
