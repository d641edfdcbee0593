<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Baht">
        <source>baht</source>
        <translation>baht</translation>
    </message>
    <message id="app.ChangeAmount">
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message id="app.CheckList">
        <source>Check list</source>
        <translation>Check list</translation>
    </message>
    <message id="app.CoPay">
        <source>Split</source>
        <translation>Split</translation>
    </message>
    <message id="app.MoneyNotEnough">
        <source>Not enough money received</source>
        <translation>Not enough money received</translation>
    </message>
    <message id="app.OverPaid">
        <source>More than what remains to pay</source>
        <translation>More than what remains to pay</translation>
    </message>
    <message id="app.PayAgainToSave">
        <source>Press Pay again to save</source>
        <translation>Press Pay again to save</translation>
    </message>
    <message id="app.PayWith">
        <source>Pay with</source>
        <translation>Pay with</translation>
    </message>
    <message id="app.PaymentList">
        <source>Payments</source>
        <translation>Payments</translation>
    </message>
    <message id="app.PrintedNotSuccessfully">
        <source>Not printed</source>
        <translation>Not printed</translation>
    </message>
    <message id="app.QrPayment">
        <source>QR payment</source>
        <translation>QR payment</translation>
    </message>
    <message id="app.ReceiptAmountGuide">
        <source>Enter the amount received</source>
        <translation>Enter the amount received</translation>
    </message>
    <message id="app.ReceiveMoneyNotEnough">
        <source>The payments do not add up to the amount due</source>
        <translation>The payments do not add up to the amount due</translation>
    </message>
    <message id="msg.DoYouWantCreatePosID">
        <source>This till has no POS number yet. Create one now?</source>
        <translation>This till has no POS number yet. Create one now?</translation>
    </message>
    <message id="payment.AmountNotANumber">
        <source>the amount received "%1" is not a number</source>
        <translation>the amount received "%1" is not a number</translation>
    </message>
    <message id="payment.Backspace">
        <source>Delete last digit</source>
        <translation>Delete last digit</translation>
    </message>
    <message id="payment.BlankKey">
        <source>Blank key</source>
        <translation>Blank key</translation>
    </message>
    <message id="payment.ClearKey">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="payment.NoDocumentNumber">
        <source>the service gave no document number</source>
        <translation>the service gave no document number</translation>
    </message>
    <message id="payment.NoPaymentTypes">
        <source>No payment type is set up. Add one under payment types first.</source>
        <translation>No payment type is set up. Add one under payment types first.</translation>
    </message>
    <message id="payment.NoPosNumber">
        <source>This till has no POS number: the service did not give one. Try again.</source>
        <translation>This till has no POS number: the service did not give one. Try again.</translation>
    </message>
    <message id="payment.NoQrCode">
        <source>This account cannot be shown as a QR code</source>
        <translation>This account cannot be shown as a QR code</translation>
    </message>
    <message id="payment.PaymentTypesNotLoaded">
        <source>The payment types could not be loaded. Close and open the payment again.</source>
        <translation>The payment types could not be loaded. Close and open the payment again.</translation>
    </message>
    <message id="payment.QrNotice">
        <source>Check the payment in your bank app before you confirm</source>
        <translation>Check the payment in your bank app before you confirm</translation>
    </message>
    <message id="payment.SaleNotSaved">
        <source>The sale was not saved (%1): %2 The cart is kept; press Pay to try again.</source>
        <translation>The sale was not saved (%1): %2 The cart is kept; press Pay to try again.</translation>
    </message>
    <message id="payment.StepLines">
        <source>bill lines</source>
        <translation>bill lines</translation>
    </message>
    <message id="payment.StepOrder">
        <source>order</source>
        <translation>order</translation>
    </message>
    <message id="payment.StepPayments">
        <source>payments</source>
        <translation>payments</translation>
    </message>
    <message id="payment.StepReceipt">
        <source>receipt</source>
        <translation>receipt</translation>
    </message>
    <message id="payment.StepStock">
        <source>stock</source>
        <translation>stock</translation>
    </message>
    <message id="payment.PersonLess">
        <source>One person less</source>
        <translation>One person less</translation>
    </message>
    <message id="payment.PersonMore">
        <source>One person more</source>
        <translation>One person more</translation>
    </message>
    <message id="payment.OrderClosedNotCancelled">
        <source>Order %1 was closed on the counter by another till before it could be cancelled. If the kitchen display still shows it, clear it there: it is not to be made.</source>
        <translation>Order %1 was closed on the counter by another till before it could be cancelled. If the kitchen display still shows it, clear it there: it is not to be made.</translation>
    </message>
    <message id="payment.TableHasOrders">
        <source>Table %1 has open orders that are not in this sale (%2): paying here would close them unpaid. Pay them from the table's bill (check-out board or table board), or sell on the counter table.</source>
        <translation>Table %1 has open orders that are not in this sale (%2): paying here would close them unpaid. Pay them from the table's bill (check-out board or table board), or sell on the counter table.</translation>
    </message>
    <message id="payment.CheckStockCard">
        <source>The stock move of %1 for receipt %2 may not have been stored: check %1 on the stock card.</source>
        <translation>The stock move of %1 for receipt %2 may not have been stored: check %1 on the stock card.</translation>
    </message>
    <message id="payment.ClosedUnpaid">
        <source>Order %1 (%2) stood unpaid on the counter table for too long and was closed with it, without a receipt. Check it with the kitchen and take its payment if it was served.</source>
        <translation>Order %1 (%2) stood unpaid on the counter table for too long and was closed with it, without a receipt. Check it with the kitchen and take its payment if it was served.</translation>
    </message>
    <message id="payment.SaleTakenOverRingAgain">
        <source>Nothing of this sale counts as sold: ring it up again if the guest still wants it.</source>
        <translation>Nothing of this sale counts as sold: ring it up again if the guest still wants it.</translation>
    </message>
    <message id="payment.LeftSaleFinished">
        <source>Receipt %1 (amount %2), left unfinished when the till stopped, was finished: its payment is stored.</source>
        <translation>Receipt %1 (amount %2), left unfinished when the till stopped, was finished: its payment is stored.</translation>
    </message>
    <message id="payment.LeftSaleUndone">
        <source>Receipt %1 (amount %2), left unfinished when the till stopped, was cancelled: it does not count. Give the payment back or sell again.</source>
        <translation>Receipt %1 (amount %2), left unfinished when the till stopped, was cancelled: it does not count. Give the payment back or sell again.</translation>
    </message>
    <message id="payment.SalePartlyStored">
        <source>The sale was not finished (%1): only part of it is on the shop service. %2</source>
        <translation>The sale was not finished (%1): only part of it is on the shop service. %2</translation>
    </message>
    <message id="payment.PartlyStoredNext">
        <source>Free space on that disk, keep the cart and press Pay again: this same sale is finished from where it stopped, nothing stored twice. If the till is restarted first, its start cancels what was stored and the sale must be rung up again.</source>
        <translation>Free space on that disk, keep the cart and press Pay again: this same sale is finished from where it stopped, nothing stored twice. If the till is restarted first, its start cancels what was stored and the sale must be rung up again.</translation>
    </message>
    <message id="payment.SaleMayBeStored">
        <source>The sale may have been stored (%1): %2 The cart is kept; press Pay again to go on from where it stopped.</source>
        <translation>The sale may have been stored (%1): %2 The cart is kept; press Pay again to go on from where it stopped.</translation>
    </message>
    <message id="payment.SaleStoredNotEnded">
        <source>The sale is on the shop service, but receipt %1 is not printed yet: %2</source>
        <translation>The sale is on the shop service, but receipt %1 is not printed yet: %2</translation>
    </message>
    <message id="payment.EndNotRecordedNext">
        <source>Free space on that disk, keep the cart and press Pay again: the receipt prints then, and nothing is stored twice. If the till is restarted first, its start finishes the sale and prints the receipt.</source>
        <translation>Free space on that disk, keep the cart and press Pay again: the receipt prints then, and nothing is stored twice. If the till is restarted first, its start finishes the sale and prints the receipt.</translation>
    </message>
    <message id="payment.StoredReceipt">
        <source>receipt %1 of %2</source>
        <translation>receipt %1 of %2</translation>
    </message>
    <message id="payment.StoredPayment">
        <source>payment %1 (%2)</source>
        <translation>payment %1 (%2)</translation>
    </message>
    <message id="payment.StoredReceiptLines">
        <source>the receipt's %1 lines</source>
        <translation>the receipt's %1 lines</translation>
    </message>
    <message id="payment.StoredStock">
        <source>stock document %1</source>
        <translation>stock document %1</translation>
    </message>
    <message id="payment.StoredStockLines">
        <source>the stock document's lines</source>
        <translation>the stock document's lines</translation>
    </message>
    <message id="payment.StoredOnHand">
        <source>the stock on hand of its items</source>
        <translation>the stock on hand of its items</translation>
    </message>
</context>
</TS>
