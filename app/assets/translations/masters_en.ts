<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Coupon">
        <source>Coupon</source>
        <translation>Coupon</translation>
    </message>
    <message id="app.Department">
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message id="app.DiscountAmount">
        <source>Discount amount</source>
        <translation>Discount amount</translation>
    </message>
    <message id="error.FoundDuplicateData">
        <source>This name is already in the list</source>
        <translation>This name is already in the list</translation>
    </message>
    <message id="error.UnableSaveData">
        <source>Unable to save the data</source>
        <translation>Unable to save the data</translation>
    </message>
    <message id="masters.ListNotRead">
        <source>The list could not be read from the shop service. Tap refresh to try again.</source>
        <translation>The list could not be read from the shop service. Tap refresh to try again.</translation>
    </message>
    <message id="masters.OrderNotSaved">
        <source>The new order was not saved; the list shows the order the shop has.</source>
        <translation>The new order was not saved; the list shows the order the shop has.</translation>
    </message>
    <message id="menu.department">
        <source>Department</source>
        <translation>Department</translation>
    </message>
    <message id="msg.AmountMustMoreThanZero">
        <source>The amount must be more than zero</source>
        <translation>The amount must be more than zero</translation>
    </message>
    <message id="msg.PleaseInput">
        <source>Please enter %1</source>
        <translation>Please enter %1</translation>
    </message>
</context>
</TS>
