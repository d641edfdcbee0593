<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="app.AppName">
        <source>Brontel</source>
        <translation>Brontel</translation>
    </message>
    <message id="app.Build">
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message id="app.CloudID">
        <source>Cloud ID</source>
        <translation>Cloud ID</translation>
    </message>
    <message id="app.Confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="app.ConfirmLogout">
        <source>Do you want to sign out?</source>
        <translation>Do you want to sign out?</translation>
    </message>
    <message id="app.ConfirmRestart">
        <source>Do you want to restart the program?</source>
        <translation>Do you want to restart the program?</translation>
    </message>
    <message id="app.Copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="app.Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="app.Copyright">
        <source>© Brontel. All rights reserved.</source>
        <translation>© Brontel. All rights reserved.</translation>
    </message>
    <message id="app.Device">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="app.DeviceID">
        <source>Device ID</source>
        <translation>Device ID</translation>
    </message>
    <message id="app.DocumentFormat">
        <source>Document format</source>
        <translation>Document format</translation>
    </message>
    <message id="app.Help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="app.Home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="app.Inventory">
        <source>Inventory</source>
        <translation>Inventory</translation>
    </message>
    <message id="app.Login">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="app.Logout">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="app.Main">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="app.Menu">
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message id="app.NotAllowOrderAccess">
        <source>You are not allowed to take orders</source>
        <translation>You are not allowed to take orders</translation>
    </message>
    <message id="app.NotAllowReceiptAccess">
        <source>You are not allowed to take payments</source>
        <translation>You are not allowed to take payments</translation>
    </message>
    <message id="app.Order">
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message id="app.OwnerView">
        <source>Owner's view</source>
        <translation>Owner's view</translation>
    </message>
    <message id="app.Password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="app.ReadTermOfUse">
        <source>Read the terms of use</source>
        <translation>Read the terms of use</translation>
    </message>
    <message id="app.Reports">
        <source>Reports</source>
        <translation>Reports</translation>
    </message>
    <message id="app.Restart">
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message id="app.ScreenNotAvailable">
        <source>This screen is not available in this version yet</source>
        <translation>This screen is not available in this version yet</translation>
    </message>
    <message id="app.ScrollDownToAccept">
        <source>Scroll to the end to accept</source>
        <translation>Scroll to the end to accept</translation>
    </message>
    <message id="app.SecureStoreUnavailable">
        <source>This computer has no secure password store, so the password cannot be remembered.</source>
        <translation>This computer has no secure password store, so the password cannot be remembered.</translation>
    </message>
    <message id="app.ServerSetting">
        <source>Server settings</source>
        <translation>Server settings</translation>
    </message>
    <message id="app.Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="app.System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="app.TapBackAgainToExit">
        <source>Press back again to exit</source>
        <translation>Press back again to exit</translation>
    </message>
    <message id="app.UserName">
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message id="app.Version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="app.language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="app.languageEnglish">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="app.languageThai">
        <source>ไทย (Thai)</source>
        <translation>ไทย (Thai)</translation>
    </message>
    <message id="error.EnterWrongPasswordManyTime">
        <source>Too many wrong passwords. Please wait one minute.</source>
        <translation>Too many wrong passwords. Please wait one minute.</translation>
    </message>
    <message id="error.InvalidUserNameOrPassword">
        <source>Wrong user name or password</source>
        <translation>Wrong user name or password</translation>
    </message>
    <message id="error.ServerNotResponse">
        <source>The server does not respond</source>
        <translation>The server does not respond</translation>
    </message>
    <message id="error.TryAgainLater">
        <source>Try again in</source>
        <translation>Try again in</translation>
    </message>
    <message id="error.WarningYouHaveOneAttemptLeft">
        <source>One attempt left before the lock</source>
        <translation>One attempt left before the lock</translation>
    </message>
    <message id="menu.About">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="menu.BestSeat">
        <source>Best tables</source>
        <translation>Best tables</translation>
    </message>
    <message id="menu.CloseShiftsList">
        <source>Shift closings</source>
        <translation>Shift closings</translation>
    </message>
    <message id="menu.Coupon">
        <source>Coupons</source>
        <translation>Coupons</translation>
    </message>
    <message id="menu.Customer">
        <source>Customers</source>
        <translation>Customers</translation>
    </message>
    <message id="menu.DailySale">
        <source>Daily sales</source>
        <translation>Daily sales</translation>
    </message>
    <message id="menu.Department">
        <source>Kitchen departments</source>
        <translation>Kitchen departments</translation>
    </message>
    <message id="menu.DocFormatMenu">
        <source>Document formats</source>
        <translation>Document formats</translation>
    </message>
    <message id="menu.LedgerList">
        <source>Cash books</source>
        <translation>Cash books</translation>
    </message>
    <message id="menu.MonthlySale">
        <source>Monthly sales</source>
        <translation>Monthly sales</translation>
    </message>
    <message id="menu.Option">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="menu.Order">
        <source>Table orders</source>
        <translation>Table orders</translation>
    </message>
    <message id="menu.OrderType">
        <source>Order types</source>
        <translation>Order types</translation>
    </message>
    <message id="menu.OwnerInfo">
        <source>Shop details</source>
        <translation>Shop details</translation>
    </message>
    <message id="menu.POS">
        <source>Counter sale</source>
        <translation>Counter sale</translation>
    </message>
    <message id="menu.PaymentType">
        <source>Payment types</source>
        <translation>Payment types</translation>
    </message>
    <message id="menu.Printers">
        <source>Printers</source>
        <translation>Printers</translation>
    </message>
    <message id="menu.Product">
        <source>Menu items</source>
        <translation>Menu items</translation>
    </message>
    <message id="menu.ProductBestSeller">
        <source>Best sellers</source>
        <translation>Best sellers</translation>
    </message>
    <message id="menu.ProductType">
        <source>Product types</source>
        <translation>Product types</translation>
    </message>
    <message id="menu.Receipt">
        <source>Check-out</source>
        <translation>Check-out</translation>
    </message>
    <message id="menu.ReceiptMan">
        <source>Receipts</source>
        <translation>Receipts</translation>
    </message>
    <message id="menu.Remark">
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message id="menu.ReportMenu">
        <source>Reports</source>
        <translation>Reports</translation>
    </message>
    <message id="menu.SaleReport">
        <source>Receipt report</source>
        <translation>Receipt report</translation>
    </message>
    <message id="menu.SettingMenu">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="menu.StockAdjust">
        <source>Stock adjustment</source>
        <translation>Stock adjustment</translation>
    </message>
    <message id="menu.StockCard">
        <source>Stock card</source>
        <translation>Stock card</translation>
    </message>
    <message id="menu.StockMenu">
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
    <message id="menu.StockTrans">
        <source>Stock documents</source>
        <translation>Stock documents</translation>
    </message>
    <message id="menu.SystemMenu">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="menu.Table">
        <source>Tables</source>
        <translation>Tables</translation>
    </message>
    <message id="menu.UserAccount">
        <source>Users</source>
        <translation>Users</translation>
    </message>
    <message id="menu.UserGroup">
        <source>User groups</source>
        <translation>User groups</translation>
    </message>
    <message id="menu.YearlySale">
        <source>Yearly sales</source>
        <translation>Yearly sales</translation>
    </message>
    <message id="menu.Zone">
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message id="menu.software_info">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="settings.themeChangedTo">
        <source>Theme changed to</source>
        <translation>Theme changed to</translation>
    </message>
    <message id="settings.themeColor">
        <source>Theme colours</source>
        <translation>Theme colours</translation>
    </message>
    <message id="signin.CountNotStored">
        <source>This till cannot store its settings in %1, so this failed sign-in is not kept: a lock-out would be lost when the till restarts. Free the till's disk or make that folder writable, or ask whoever set up the till.</source>
        <translation>This till cannot store its settings in %1, so this failed sign-in is not kept: a lock-out would be lost when the till restarts. Free the till's disk or make that folder writable, or ask whoever set up the till.</translation>
    </message>
    <message id="signin.DocFormatOrder">
        <source>Order ticket</source>
        <translation>Order ticket</translation>
    </message>
    <message id="signin.DocFormatPayment">
        <source>Payment</source>
        <translation>Payment</translation>
    </message>
    <message id="signin.DocFormatCounter">
        <source>Counter sale</source>
        <translation>Counter sale</translation>
    </message>
    <message id="signin.DocFormatCheckList">
        <source>Check list</source>
        <translation>Check list</translation>
    </message>
    <message id="signin.EnterUserAndPassword">
        <source>Please enter username and password</source>
        <translation>Please enter username and password</translation>
    </message>
    <message id="signin.ErrorPrefix">
        <source>Error: </source>
        <translation>Error: </translation>
    </message>
    <message id="signin.SettingsNotStored">
        <source>This till cannot store its settings in %1: the disk may be full or the folder is not writable. Who is signed in and the table in use hold until the app closes, but are lost when it starts again. Free the till's disk or make that folder writable, or ask whoever set up the till.</source>
        <translation>This till cannot store its settings in %1: the disk may be full or the folder is not writable. Who is signed in and the table in use hold until the app closes, but are lost when it starts again. Free the till's disk or make that folder writable, or ask whoever set up the till.</translation>
    </message>
    <message id="signin.SettingsNotStoredTitle">
        <source>This till's settings are not stored</source>
        <translation>This till's settings are not stored</translation>
    </message>
    <message id="signin.JournalNoticeTitle">
        <source>This till's record of saves</source>
        <translation>This till's record of saves</translation>
    </message>
    <message id="signin.LoggingIn">
        <source>Logging in...</source>
        <translation>Logging in...</translation>
    </message>
    <message id="signin.PleaseWait">
        <source>Please wait</source>
        <translation>Please wait</translation>
    </message>
    <message id="signin.RememberPassword">
        <source>Remember Password</source>
        <translation>Remember Password</translation>
    </message>
    <message id="signin.TermsTitle">
        <source>Terms and conditions of use</source>
        <translation>Terms and conditions of use</translation>
    </message>
    <message id="signin.OpenInBrowser">
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
    <message id="app.SaleNotRead">
        <source>Could not read which of today's receipts are paid: the sale figure may be out of date.</source>
        <translation>Could not read which of today's receipts are paid: the sale figure may be out of date.</translation>
    </message>
    <message id="signin.NoAnswer">
        <source>The service did not answer the sign-in in time. Check the connection and sign in again.</source>
        <translation>The service did not answer the sign-in in time. Check the connection and sign in again.</translation>
    </message>
    <message id="signin.AnswerUnreadable">
        <source>The service answered the sign-in with something that could not be read. Sign in again; if it goes on, call whoever set up the till.</source>
        <translation>The service answered the sign-in with something that could not be read. Sign in again; if it goes on, call whoever set up the till.</translation>
    </message>
    <message id="signin.NotFinished">
        <source>The sign-in could not be finished. Sign in again.</source>
        <translation>The sign-in could not be finished. Sign in again.</translation>
    </message>
    <message id="signin.NotReached">
        <source>The service could not be reached. Check the connection and the server address, then sign in again.</source>
        <translation>The service could not be reached. Check the connection and the server address, then sign in again.</translation>
    </message>
</context>
</TS>
