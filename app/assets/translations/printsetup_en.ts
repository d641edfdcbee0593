<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.NetworkPrinter">
        <source>Network printers</source>
        <translation>Network printers</translation>
    </message>
    <message id="app.LocalPrinter">
        <source>Local printers</source>
        <translation>Local printers</translation>
    </message>
    <message id="app.Printer">
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message id="app.Connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="app.PrinterAddress">
        <source>Printer address (IP)</source>
        <translation>Printer address (IP)</translation>
    </message>
    <message id="app.PrinterName">
        <source>Printer name</source>
        <translation>Printer name</translation>
    </message>
    <message id="app.Brand">
        <source>Brand</source>
        <translation>Brand</translation>
    </message>
    <message id="app.PaperSize">
        <source>Paper size</source>
        <translation>Paper size</translation>
    </message>
    <message id="app.PrinterType">
        <source>Connection type</source>
        <translation>Connection type</translation>
    </message>
    <message id="app.MacAddress">
        <source>MAC address</source>
        <translation>MAC address</translation>
    </message>
    <message id="app.PrintAlarm">
        <source>Alarm buzzer</source>
        <translation>Alarm buzzer</translation>
    </message>
    <message id="app.PrintToDepartment">
        <source>Print for departments</source>
        <translation>Print for departments</translation>
    </message>
    <message id="app.PrintPath">
        <source>Print paths</source>
        <translation>Print paths</translation>
    </message>
    <message id="app.PrintOrderTo">
        <source>Print orders on</source>
        <translation>Print orders on</translation>
    </message>
    <message id="app.PrintReceiptTo">
        <source>Print receipts on</source>
        <translation>Print receipts on</translation>
    </message>
    <message id="app.FindDevices">
        <source>Find devices</source>
        <translation>Find devices</translation>
    </message>
    <message id="app.Stop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="printsetup.PickBluetooth">
        <source>Choose a Bluetooth printer</source>
        <translation>Choose a Bluetooth printer</translation>
    </message>
    <message id="printsetup.LoadFailed">
        <source>Could not load the data</source>
        <translation>Could not load the data</translation>
    </message>
    <message id="printsetup.NoRecordID">
        <source>Could not get a new printer number. Please try again.</source>
        <translation>Could not get a new printer number. Please try again.</translation>
    </message>
    <message id="printsetup.PathsNotStored">
        <source>The settings could not be stored</source>
        <translation>The settings could not be stored</translation>
    </message>
    <message id="printsetup.BluetoothNotInstalled">
        <source>Bluetooth support is not installed on this device</source>
        <translation>Bluetooth support is not installed on this device</translation>
    </message>
    <message id="printsetup.NoBluetoothAdapter">
        <source>This device has no Bluetooth adapter</source>
        <translation>This device has no Bluetooth adapter</translation>
    </message>
    <message id="printsetup.PaperSize">
        <source>Paper size:</source>
        <translation>Paper size:</translation>
    </message>
    <message id="printsetup.Millimetres">
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message id="printsetup.TextSize">
        <source>Text size</source>
        <translation>Text size</translation>
    </message>
    <message id="printsetup.ReceiptTitle">
        <source>Receipt</source>
        <translation>Receipt</translation>
    </message>
    <message id="printsetup.PosTitle">
        <source>Counter sale</source>
        <translation>Counter sale</translation>
    </message>
    <message id="printsetup.CheckTitle">
        <source>Check list</source>
        <translation>Check list</translation>
    </message>
    <message id="printsetup.OrderTitle">
        <source>Kitchen ticket </source>
        <translation>Kitchen ticket </translation>
    </message>
    <message id="printsetup.Logo">
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message id="printsetup.OwnerName">
        <source>Shop name:</source>
        <translation>Shop name:</translation>
    </message>
    <message id="printsetup.AddressHeading">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="printsetup.Address1">
        <source>Address 1:</source>
        <translation>Address 1:</translation>
    </message>
    <message id="printsetup.Address2">
        <source>Address 2:</source>
        <translation>Address 2:</translation>
    </message>
    <message id="printsetup.Address3">
        <source>Address 3:</source>
        <translation>Address 3:</translation>
    </message>
    <message id="printsetup.Phone">
        <source>Phone:</source>
        <translation>Phone:</translation>
    </message>
    <message id="printsetup.ReceiptTextHeading">
        <source>Receipt text</source>
        <translation>Receipt text</translation>
    </message>
    <message id="printsetup.ReceiptText1">
        <source>Text 1:</source>
        <translation>Text 1:</translation>
    </message>
    <message id="printsetup.ReceiptText2">
        <source>Text 2:</source>
        <translation>Text 2:</translation>
    </message>
    <message id="printsetup.ReceiptNoHeading">
        <source>Receipt number</source>
        <translation>Receipt number</translation>
    </message>
    <message id="printsetup.ReceiptNo">
        <source>No.:</source>
        <translation>No.:</translation>
    </message>
    <message id="printsetup.DateTime">
        <source>Date/time:</source>
        <translation>Date/time:</translation>
    </message>
    <message id="printsetup.CashierHeading">
        <source>Cashier</source>
        <translation>Cashier</translation>
    </message>
    <message id="printsetup.Cashier">
        <source>Cashier:</source>
        <translation>Cashier:</translation>
    </message>
    <message id="printsetup.MachineHeading">
        <source>Machine number</source>
        <translation>Machine number</translation>
    </message>
    <message id="printsetup.Customer">
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message id="printsetup.TableHeading">
        <source>Table number</source>
        <translation>Table number</translation>
    </message>
    <message id="printsetup.Table">
        <source>Table:</source>
        <translation>Table:</translation>
    </message>
    <message id="printsetup.FooterHeading">
        <source>Footer</source>
        <translation>Footer</translation>
    </message>
    <message id="printsetup.Footer1">
        <source>Footer 1:</source>
        <translation>Footer 1:</translation>
    </message>
    <message id="printsetup.Footer2">
        <source>Footer 2:</source>
        <translation>Footer 2:</translation>
    </message>
    <message id="printsetup.Footer3">
        <source>Footer 3:</source>
        <translation>Footer 3:</translation>
    </message>
    <message id="printsetup.TotalCaption">
        <source>Total quantity:</source>
        <translation>Total quantity:</translation>
    </message>
    <message id="printsetup.EcoPrint">
        <source>Expanded print (Eco Print)</source>
        <translation>Expanded print (Eco Print)</translation>
    </message>
    <message id="printsetup.QrCode">
        <source>QR code</source>
        <translation>QR code</translation>
    </message>
    <message id="printsetup.Buzzer">
        <source>Buzzer</source>
        <translation>Buzzer</translation>
    </message>
    <message id="printsetup.CashDrawer">
        <source>Open cash drawer</source>
        <translation>Open cash drawer</translation>
    </message>
    <message id="printsetup.OrderCaption">
        <source>Ticket title</source>
        <translation>Ticket title</translation>
    </message>
    <message id="printsetup.OrderNoCaption">
        <source>Order number caption</source>
        <translation>Order number caption</translation>
    </message>
    <message id="printsetup.DateCaption">
        <source>Date caption</source>
        <translation>Date caption</translation>
    </message>
    <message id="printsetup.UserCaption">
        <source>Staff caption</source>
        <translation>Staff caption</translation>
    </message>
    <message id="printsetup.DeviceCaption">
        <source>Device caption</source>
        <translation>Device caption</translation>
    </message>
    <message id="printsetup.DepartmentCaption">
        <source>Department caption</source>
        <translation>Department caption</translation>
    </message>
    <message id="printsetup.TableCaption">
        <source>Table caption</source>
        <translation>Table caption</translation>
    </message>
    <message id="printsetup.CustomerName">
        <source>Customer name</source>
        <translation>Customer name</translation>
    </message>
    <message id="printsetup.Saved">
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message id="printsetup.NotSaved">
        <source>Could not save the data</source>
        <translation>Could not save the data</translation>
    </message>
    <message id="printsetup.SaveError">
        <source>An error occurred: %1</source>
        <translation>An error occurred: %1</translation>
    </message>
    <message id="printsetup.ServerIncomplete">
        <source>The server settings are incomplete</source>
        <translation>The server settings are incomplete</translation>
    </message>
    <message id="printsetup.UploadLogo">
        <source>Upload logo</source>
        <translation>Upload logo</translation>
    </message>
    <message id="printsetup.UploadError">
        <source>An error occurred while uploading</source>
        <translation>An error occurred while uploading</translation>
    </message>
    <message id="printsetup.LogoTooLarge">
        <source>The file must not be larger than 1 MB</source>
        <translation>The file must not be larger than 1 MB</translation>
    </message>
    <message id="printsetup.UploadDone">
        <source>The picture was uploaded</source>
        <translation>The picture was uploaded</translation>
    </message>
    <message id="printsetup.UploadFailed">
        <source>Upload failed: %1</source>
        <translation>Upload failed: %1</translation>
    </message>
    <message id="printsetup.BluetoothDeviceUnknown">
        <source>This device was not found by a scan</source>
        <translation>This device was not found by a scan</translation>
    </message>
    <message id="printsetup.BluetoothTimeout">
        <source>The device did not answer in time</source>
        <translation>The device did not answer in time</translation>
    </message>
    <message id="printsetup.BluetoothNotConnected">
        <source>The device is not connected</source>
        <translation>The device is not connected</translation>
    </message>
</context>
</TS>
