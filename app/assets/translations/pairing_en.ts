<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.RemainTime">
        <source>Time left</source>
        <translation>Time left</translation>
    </message>
    <message id="app.ServerName">
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message id="msg.ParingScreenDesc">
        <source>Open the customer display app on the screen facing the customer.</source>
        <translation>Open the customer display app on the screen facing the customer.</translation>
    </message>
    <message id="msg.ParingScreenDesc2">
        <source>Enter this code on the customer display before the time runs out.</source>
        <translation>Enter this code on the customer display before the time runs out.</translation>
    </message>
    <message id="pairing.Code">
        <source>Pairing code</source>
        <translation>Pairing code</translation>
    </message>
    <message id="pairing.CodeNotRegistered">
        <source>The pairing code could not be registered: %1</source>
        <translation>The pairing code could not be registered: %1</translation>
    </message>
    <message id="payment.GatewayNoLink">
        <source>No payment link could be made; nothing was charged.</source>
        <translation>No payment link could be made; nothing was charged.</translation>
    </message>
    <message id="payment.GatewayNoReference">
        <source>No payment reference could be had, so no payment link was made; nothing was charged. %1</source>
        <translation>No payment reference could be had, so no payment link was made; nothing was charged. %1</translation>
    </message>
    <message id="payment.GatewayNoMerchant">
        <source>This shop has no online payment account for this payment type.</source>
        <translation>This shop has no online payment account for this payment type.</translation>
    </message>
    <message id="payment.GatewayNotConfirmed">
        <source>An online payment is saved only after its payment page was shown.</source>
        <translation>An online payment is saved only after its payment page was shown.</translation>
    </message>
    <message id="payment.GatewayNotInSplit">
        <source>An online payment cannot be part of a split payment.</source>
        <translation>An online payment cannot be part of a split payment.</translation>
    </message>
    <message id="payment.GatewayNotReached">
        <source>The payment service could not be reached; nothing was charged.</source>
        <translation>The payment service could not be reached; nothing was charged.</translation>
    </message>
    <message id="payment.GatewayNotSupported">
        <source>This online payment provider is not supported; choose another payment type.</source>
        <translation>This online payment provider is not supported; choose another payment type.</translation>
    </message>
    <message id="payment.PageNotAvailable">
        <source>The payment page cannot be shown on this device. Scan the QR code or open the link in the browser.</source>
        <translation>The payment page cannot be shown on this device. Scan the QR code or open the link in the browser.</translation>
    </message>
    <message id="payment.GatewayPage">
        <source>Payment page</source>
        <translation>Payment page</translation>
    </message>
    <message id="payment.GatewayPaidPressPay">
        <source>The payment page reported the payment paid. Press Pay to save.</source>
        <translation>The payment page reported the payment paid. Press Pay to save.</translation>
    </message>
    <message id="payment.GatewayRunning">
        <source>Waiting for the online payment.</source>
        <translation>Waiting for the online payment.</translation>
    </message>
    <message id="payment.GatewayWaiting">
        <source>Waiting for the customer to pay…</source>
        <translation>Waiting for the customer to pay…</translation>
    </message>
    <message id="payment.OpenInBrowser">
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
    <message id="payment.PaymentLink">
        <source>Payment link</source>
        <translation>Payment link</translation>
    </message>
    <message id="payment.ScanPaymentLink">
        <source>Scan to pay on a phone</source>
        <translation>Scan to pay on a phone</translation>
    </message>
    <message id="payment.PageReportedFailedCheck">
        <source>The payment page reported the payment failed. Check with the customer before you press Pay.</source>
        <translation>The payment page reported the payment failed. Check with the customer before you press Pay.</translation>
    </message>
    <message id="payment.PageClosedCheckThenPay">
        <source>Payment page closed. Once the customer has paid, press Pay to save.</source>
        <translation>Payment page closed. Once the customer has paid, press Pay to save.</translation>
    </message>
    <message id="payment.PageReportsPaid">
        <source>The page reports the payment paid.</source>
        <translation>The page reports the payment paid.</translation>
    </message>
    <message id="payment.PageReportsFailed">
        <source>The page reports the payment failed.</source>
        <translation>The page reports the payment failed.</translation>
    </message>
</context>
</TS>
