<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Receipt">
        <source>Receipt</source>
        <translation>Receipt</translation>
    </message>
    <message id="app.OrderNo">
        <source>Order No.</source>
        <translation>Order No.</translation>
    </message>
    <message id="app.ScanToPay">
        <source>Scan to pay</source>
        <translation>Scan to pay</translation>
    </message>
    <message id="app.NotPrint">
        <source>Not printed</source>
        <translation>Not printed</translation>
    </message>
    <message id="app.PrintReceipt">
        <source>Print receipt</source>
        <translation>Print receipt</translation>
    </message>
    <message id="app.DoYouWantPrintReceipt">
        <source>Do you want to print the receipt?</source>
        <translation>Do you want to print the receipt?</translation>
    </message>
    <message id="printing.PrinterNotReachable">
        <source>%1 was not printed: %2 cannot be reached. Check that it is switched on and connected to the network.</source>
        <translation>%1 was not printed: %2 cannot be reached. Check that it is switched on and connected to the network.</translation>
    </message>
    <message id="printing.PrinterConnectionLost">
        <source>%1 may be incomplete: look at the printer before printing it again (%2 stopped answering while printing).</source>
        <translation>%1 may be incomplete: look at the printer before printing it again (%2 stopped answering while printing).</translation>
    </message>
    <message id="printing.SentNotConfirmed">
        <source>%1 was sent whole to %2, but the printer did not confirm it was printed. Look at the printer before printing again.</source>
        <translation>%1 was sent whole to %2, but the printer did not confirm it was printed. Look at the printer before printing again.</translation>
    </message>
    <message id="printing.NumbersUnreadable">
        <source>Receipt %1 was printed to its end, but these values are not numbers and were printed as stored: %2</source>
        <translation>Receipt %1 was printed to its end, but these values are not numbers and were printed as stored: %2</translation>
    </message>
    <message id="printing.DocumentDataInvalid">
        <source>Printing of %1 stopped: the document holds a value that is not a valid number.</source>
        <translation>Printing of %1 stopped: the document holds a value that is not a valid number.</translation>
    </message>
    <message id="printing.NoPrintLayout">
        <source>There is no print layout for %1.</source>
        <translation>There is no print layout for %1.</translation>
    </message>
    <message id="printing.DocumentNotFound">
        <source>Document %1 was not found on the server.</source>
        <translation>Document %1 was not found on the server.</translation>
    </message>
    <message id="printing.NoPrintJobs">
        <source>Printing is not available on this terminal.</source>
        <translation>Printing is not available on this terminal.</translation>
    </message>
    <message id="printing.ServiceUnavailable">
        <source>The print data could not be read from the server.</source>
        <translation>The print data could not be read from the server.</translation>
    </message>
    <message id="printing.CheckListNotOnBluetooth">
        <source>A check list cannot be printed on a Bluetooth printer.</source>
        <translation>A check list cannot be printed on a Bluetooth printer.</translation>
    </message>
    <message id="printing.BluetoothNotAvailable">
        <source>Bluetooth printing is not available on this terminal. Choose a network printer instead.</source>
        <translation>Bluetooth printing is not available on this terminal. Choose a network printer instead.</translation>
    </message>
    <message id="printing.NoKitchenLines">
        <source>The order has no items for %1.</source>
        <translation>The order has no items for %1.</translation>
    </message>
    <message id="printing.PrinterNamed">
        <source>printer %1</source>
        <translation>printer %1</translation>
    </message>
    <message id="printing.DocReceipt">
        <source>Receipt %1</source>
        <translation>Receipt %1</translation>
    </message>
    <message id="printing.ReceiptNotRecorded">
        <source>%1 was not printed: this till's own disk refused to record it. Free space on that disk and print it again.</source>
        <translation>%1 was not printed: this till's own disk refused to record it. Free space on that disk and print it again.</translation>
    </message>
    <message id="printing.DocCheckList">
        <source>Check list %1</source>
        <translation>Check list %1</translation>
    </message>
    <message id="printing.DocTicket">
        <source>The %2 ticket of order %1</source>
        <translation>The %2 ticket of order %1</translation>
    </message>
    <message id="printing.Printing">
        <source>%1 is being printed on %2.</source>
        <translation>%1 is being printed on %2.</translation>
    </message>
    <message id="printing.Printed">
        <source>%1 printed on %2.</source>
        <translation>%1 printed on %2.</translation>
    </message>
    <message id="printing.PrinterStopped">
        <source>%1 was not printed in full: %2 says %3. Put it right, look at what came out, then print again.</source>
        <translation>%1 was not printed in full: %2 says %3. Put it right, look at what came out, then print again.</translation>
    </message>
    <message id="printing.PrinterSays">
        <source>The printer says: %1.</source>
        <translation>The printer says: %1.</translation>
    </message>
    <message id="printing.CausePaperOut">
        <source>paper out</source>
        <translation>paper out</translation>
    </message>
    <message id="printing.CausePaperNearEnd">
        <source>paper nearly out</source>
        <translation>paper nearly out</translation>
    </message>
    <message id="printing.CauseCoverOpen">
        <source>cover open</source>
        <translation>cover open</translation>
    </message>
    <message id="printing.CauseError">
        <source>printer error</source>
        <translation>printer error</translation>
    </message>
    <message id="printing.CauseOffline">
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message id="printing.ItsPrinter">
        <source>its printer</source>
        <translation>its printer</translation>
    </message>
    <message id="printing.QueueInDoubt">
        <source>%1 was being sent to %2 when the till stopped: it may be on the paper or not. Look at the printer, then print it again only if it is not there.</source>
        <translation>%1 was being sent to %2 when the till stopped: it may be on the paper or not. Look at the printer, then print it again only if it is not there.</translation>
    </message>
    <message id="printing.QueueOld">
        <source>%1 was left unprinted when the till stopped, at %2: it is not printed on its own this long after. Print it again if it is still wanted.</source>
        <translation>%1 was left unprinted when the till stopped, at %2: it is not printed on its own this long after. Print it again if it is still wanted.</translation>
    </message>
    <message id="printing.QueueOtherShop">
        <source>%1 was made for another shop (%2): it is not printed for this one. Sign in to that shop to print it, or dismiss it.</source>
        <translation>%1 was made for another shop (%2): it is not printed for this one. Sign in to that shop to print it, or dismiss it.</translation>
    </message>
    <message id="printing.QueuePrintedAtStart">
        <source>Printed now, left unprinted when the till stopped: %1.</source>
        <translation>Printed now, left unprinted when the till stopped: %1.</translation>
    </message>
    <message id="printing.NoticeArea">
        <source>Printouts and notices of this till</source>
        <translation>Printouts and notices of this till</translation>
    </message>
    <message id="printing.PrintAgain">
        <source>Print again</source>
        <translation>Print again</translation>
    </message>
    <message id="printing.DismissNotice">
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message id="printing.QuitSaves">
        <source>Saves still being written: %1</source>
        <translation>Saves still being written: %1</translation>
    </message>
    <message id="printing.QuitWaiting">
        <source>Closing once these are finished (at most 10 seconds):</source>
        <translation>Closing once these are finished (at most 10 seconds):</translation>
    </message>
    <message id="printing.SentToSilentPrinter">
        <source>%1 sent to %2 (a printer that does not confirm what it prints).</source>
        <translation>%1 sent to %2 (a printer that does not confirm what it prints).</translation>
    </message>
    <message id="printing.PrinterBusy">
        <source>%1 was not printed: %2 is busy (another till is printing on it) and was still busy after %3 s. Print it again in a moment.</source>
        <translation>%1 was not printed: %2 is busy (another till is printing on it) and was still busy after %3 s. Print it again in a moment.</translation>
    </message>
    <message id="printing.PrinterBusyWaiting">
        <source>%1 waits its turn: %2 is busy (another till is printing on it).</source>
        <translation>%1 waits its turn: %2 is busy (another till is printing on it).</translation>
    </message>
    <message id="printing.PrinterNeverConfirms">
        <source>Check the printouts of %1: it does not confirm what it prints. Its documents are sent without waiting for an answer.</source>
        <translation>Check the printouts of %1: it does not confirm what it prints. Its documents are sent without waiting for an answer.</translation>
    </message>
    <message id="printing.FailedOnPrinter">
        <source>%3 In all, %2 printouts did not print on %1.</source>
        <translation>%3 In all, %2 printouts did not print on %1.</translation>
    </message>
    <message id="printing.HiddenTicketNotPrinted">
        <source>%1 kitchen ticket did not print</source>
        <translation>%1 kitchen ticket did not print</translation>
    </message>
    <message id="printing.HiddenTicketsNotPrinted">
        <source>%1 kitchen tickets did not print</source>
        <translation>%1 kitchen tickets did not print</translation>
    </message>
    <message id="printing.HiddenReceiptNotPrinted">
        <source>%1 receipt did not print</source>
        <translation>%1 receipt did not print</translation>
    </message>
    <message id="printing.HiddenReceiptsNotPrinted">
        <source>%1 receipts did not print</source>
        <translation>%1 receipts did not print</translation>
    </message>
    <message id="printing.HiddenTicketInDoubt">
        <source>%1 kitchen ticket may be incomplete</source>
        <translation>%1 kitchen ticket may be incomplete</translation>
    </message>
    <message id="printing.HiddenTicketsInDoubt">
        <source>%1 kitchen tickets may be incomplete</source>
        <translation>%1 kitchen tickets may be incomplete</translation>
    </message>
    <message id="printing.HiddenReceiptInDoubt">
        <source>%1 receipt may be incomplete</source>
        <translation>%1 receipt may be incomplete</translation>
    </message>
    <message id="printing.HiddenReceiptsInDoubt">
        <source>%1 receipts may be incomplete</source>
        <translation>%1 receipts may be incomplete</translation>
    </message>
    <message id="printing.HiddenTicketNotConfirmed">
        <source>%1 kitchen ticket not confirmed</source>
        <translation>%1 kitchen ticket not confirmed</translation>
    </message>
    <message id="printing.HiddenTicketsNotConfirmed">
        <source>%1 kitchen tickets not confirmed</source>
        <translation>%1 kitchen tickets not confirmed</translation>
    </message>
    <message id="printing.HiddenReceiptNotConfirmed">
        <source>%1 receipt not confirmed</source>
        <translation>%1 receipt not confirmed</translation>
    </message>
    <message id="printing.HiddenReceiptsNotConfirmed">
        <source>%1 receipts not confirmed</source>
        <translation>%1 receipts not confirmed</translation>
    </message>
    <message id="printing.HiddenNote">
        <source>%1 more note</source>
        <translation>%1 more note</translation>
    </message>
    <message id="printing.HiddenNotes">
        <source>%1 more notes</source>
        <translation>%1 more notes</translation>
    </message>
    <message id="printing.ReadWholeNotice">
        <source>Tap to read the whole notice</source>
        <translation>Tap to read the whole notice</translation>
    </message>
    <message id="printing.SeeAllNotices">
        <source>See all</source>
        <translation>See all</translation>
    </message>
    <message id="printing.SeeEachNotice">
        <source>See each</source>
        <translation>See each</translation>
    </message>
    <message id="printing.AllNotices">
        <source>Printing notices</source>
        <translation>Printing notices</translation>
    </message>
    <message id="printing.NoNotices">
        <source>No notices.</source>
        <translation>No notices.</translation>
    </message>
    <message id="printing.NoReceiptPrinter">
        <source>No receipt printer is set up, so nothing was printed. Set one up in the printer settings, then print it again.</source>
        <translation>No receipt printer is set up, so nothing was printed. Set one up in the printer settings, then print it again.</translation>
    </message>
</context>
</TS>
