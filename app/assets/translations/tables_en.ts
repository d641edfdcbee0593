<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.CancelAllOrder">
        <source>Cancel all orders</source>
        <translation>Cancel all orders</translation>
    </message>
    <message id="app.CancelOrderOf">
        <source>Orders cancelled:</source>
        <translation>Orders cancelled:</translation>
    </message>
    <message id="app.CheckOut">
        <source>Check out</source>
        <translation>Check out</translation>
    </message>
    <message id="app.DoCancelAllOrder">
        <source>Cancel all orders of</source>
        <translation>Cancel all orders of</translation>
    </message>
    <message id="app.DoYouWantCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="app.EditOrder">
        <source>Orders of the table</source>
        <translation>Orders of the table</translation>
    </message>
    <message id="app.LongPressHintOrder">
        <source>Press and hold a table for its orders, a move, cancelling or check-out.</source>
        <translation>Press and hold a table for its orders, a move, cancelling or check-out.</translation>
    </message>
    <message id="app.MoveTable">
        <source>Move table</source>
        <translation>Move table</translation>
    </message>
    <message id="app.MoveTo">
        <source>Move to</source>
        <translation>Move to</translation>
    </message>
    <message id="app.NewOrder">
        <source>New order</source>
        <translation>New order</translation>
    </message>
    <message id="app.OrderList">
        <source>Order list</source>
        <translation>Order list</translation>
    </message>
    <message id="app.PrinterFailure">
        <source>The kitchen printer could not print.</source>
        <translation>The kitchen printer could not print.</translation>
    </message>
    <message id="app.PrinterSetting">
        <source>Printer settings</source>
        <translation>Printer settings</translation>
    </message>
    <message id="app.doYouWantCancelOrder">
        <source>Cancel order</source>
        <translation>Cancel order</translation>
    </message>
    <message id="msg.CancelOrderOf">
        <source>Order cancelled:</source>
        <translation>Order cancelled:</translation>
    </message>
    <message id="tables.NoTableToMove">
        <source>There is no other table to move to.</source>
        <translation>There is no other table to move to.</translation>
    </message>
    <message id="tables.OrderNotRead">
        <source>The order could not be read completely; its lines cannot be cancelled until it is read again.</source>
        <translation>The order could not be read completely; its lines cannot be cancelled until it is read again.</translation>
    </message>
    <message id="tables.OrdersNotRead">
        <source>The orders could not be read from the shop service; the list shows the last ones read.</source>
        <translation>The orders could not be read from the shop service; the list shows the last ones read.</translation>
    </message>
    <message id="tables.TablesNotRead">
        <source>The tables could not be read from the shop service; the board shows the last ones read and tries again.</source>
        <translation>The tables could not be read from the shop service; the board shows the last ones read and tries again.</translation>
    </message>
    <message id="tables.TargetsNotRead">
        <source>The tables to move to could not be read.</source>
        <translation>The tables to move to could not be read.</translation>
    </message>
    <message id="tables.OrderNotOnItsTable">
        <source>A line of this order is no longer on its table (paid, moved or cancelled at another till): its totals are not known here.</source>
        <translation>A line of this order is no longer on its table (paid, moved or cancelled at another till): its totals are not known here.</translation>
    </message>
    <message id="tables.TableTotalNotNumber">
        <source>%1: its total could not be read (the shop service sent "%2"); its tile says so until it is read again.</source>
        <translation>%1: its total could not be read (the shop service sent "%2"); its tile says so until it is read again.</translation>
    </message>
    <message id="tables.TileTotalNotRead">
        <source>total not read</source>
        <translation>total not read</translation>
    </message>
</context>
</TS>
