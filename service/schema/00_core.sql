-- Core tables of the shop database: the shop record, users with their groups
-- and rights, the home menu, document counters, terminals, zones and tables,
-- payment types, printers, and the order and bill tables the day's totals read.
-- Columns are named after the reply keys, so scripts can select them as they
-- stand. Values travel as text: amounts are decimal texts (sum them with
-- CAST(x AS REAL)), dates "yyyy-MM-dd HH:mm:ss", flags "Y"/"N", status "A"/"I".
-- Every column is NOT NULL DEFAULT '' so no reply key is ever null.

CREATE TABLE IF NOT EXISTS owner (
  OwnerID TEXT PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  Branch TEXT NOT NULL DEFAULT '',
  Address1 TEXT NOT NULL DEFAULT '',
  Address2 TEXT NOT NULL DEFAULT '',
  ZipCode TEXT NOT NULL DEFAULT '',
  Phone TEXT NOT NULL DEFAULT '',
  Fax TEXT NOT NULL DEFAULT '',
  Email TEXT NOT NULL DEFAULT '',
  TaxID TEXT NOT NULL DEFAULT '',
  TaxRate TEXT NOT NULL DEFAULT '0',
  TaxType TEXT NOT NULL DEFAULT 'N',          -- N none, I included, E added
  DocTitle TEXT NOT NULL DEFAULT '',
  CurrencyType TEXT NOT NULL DEFAULT 'THB',
  DocNo TEXT NOT NULL DEFAULT '',
  mPOS TEXT NOT NULL DEFAULT 'N',
  mPOSMerchant TEXT NOT NULL DEFAULT '',
  PromptPayNo TEXT NOT NULL DEFAULT '',
  PromptPayName TEXT NOT NULL DEFAULT '',
  logo_header TEXT NOT NULL DEFAULT '',
  DateFormat TEXT NOT NULL DEFAULT '',
  ServiceCharge TEXT NOT NULL DEFAULT '0',
  ServiceChargeType TEXT NOT NULL DEFAULT '',
  SelfOrder TEXT NOT NULL DEFAULT 'N',
  IP TEXT NOT NULL DEFAULT '',
  CloseOrder TEXT NOT NULL DEFAULT '',
  pos_checkout_show_kds TEXT NOT NULL DEFAULT 'N',
  pos_print_order TEXT NOT NULL DEFAULT 'N',
  ReceiptMixItem TEXT NOT NULL DEFAULT 'N',
  OpenDrawer TEXT NOT NULL DEFAULT '0',
  OrderShowTable TEXT NOT NULL DEFAULT '0',
  CrossPrintOrder TEXT NOT NULL DEFAULT 'N',
  CrossPrintReceipt TEXT NOT NULL DEFAULT 'N'
);

-- Rights model: a group holds, per menu code, "1" (allowed) or "0".
CREATE TABLE IF NOT EXISTS user_group (
  GroupCode TEXT PRIMARY KEY,
  Description TEXT NOT NULL DEFAULT '',
  Status TEXT NOT NULL DEFAULT 'A',
  SortID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS user_group_right (
  GroupCode TEXT NOT NULL REFERENCES user_group(GroupCode) ON DELETE CASCADE,
  AppCode TEXT NOT NULL,
  Allowed TEXT NOT NULL DEFAULT '0',          -- "1" or "0"
  PRIMARY KEY (GroupCode, AppCode)
);

-- Users sign in with UserID; PasswordHash is a libsodium crypto_pwhash_str
-- text and is never selected by a script.
CREATE TABLE IF NOT EXISTS app_user (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  UserID TEXT NOT NULL UNIQUE,
  UserName TEXT NOT NULL DEFAULT '',          -- the person's name
  PasswordHash TEXT NOT NULL DEFAULT '',
  GroupCode TEXT NOT NULL DEFAULT '',
  UserLevel TEXT NOT NULL DEFAULT '1',        -- whole number; 9 is the owner
  AccessOrder TEXT NOT NULL DEFAULT 'N',
  AccessReceipt TEXT NOT NULL DEFAULT 'N',
  CancelReceipt TEXT NOT NULL DEFAULT 'N',
  UpdateIP TEXT NOT NULL DEFAULT 'N',
  StartUp TEXT NOT NULL DEFAULT '',           -- menu code opened after sign-in
  ImageFileName TEXT NOT NULL DEFAULT '',     -- in Images/Profile/
  Phone TEXT NOT NULL DEFAULT '',
  Email TEXT NOT NULL DEFAULT '',
  Status TEXT NOT NULL DEFAULT 'A'
);

-- Failed sign-ins per typed user id and terminal (device id @ caller address);
-- Terminal '*' counts a user's failures on terminals new to the user, UserKey
-- '*' those of one caller address.
CREATE TABLE IF NOT EXISTS login_failure (
  UserKey TEXT NOT NULL,
  Terminal TEXT NOT NULL,
  Failures INTEGER NOT NULL DEFAULT 0,
  LockedUntil INTEGER NOT NULL DEFAULT 0,     -- unix seconds
  PRIMARY KEY (UserKey, Terminal)
);

-- Home menu entries. MenuGroup is the list ("Main", "Report", "Setting",
-- "SystemMenu", "Inventory"); AppGroup the section of a "Main" entry.
CREATE TABLE IF NOT EXISTS app_menu (
  AppCode TEXT PRIMARY KEY,
  MenuGroup TEXT NOT NULL,
  AppGroup TEXT NOT NULL DEFAULT '',
  AppTranSlate TEXT NOT NULL DEFAULT '',
  AppImage TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0,
  MinLevel INTEGER NOT NULL DEFAULT 0,
  Status TEXT NOT NULL DEFAULT 'A'
);

-- Document numbers: only types listed here are handed out (GetDocNo).
-- Other areas add their types with INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS doc_type (
  DocType TEXT PRIMARY KEY,
  Description TEXT NOT NULL DEFAULT ''
);
INSERT OR IGNORE INTO doc_type (DocType, Description) VALUES
  ('ODR', 'kitchen order'), ('SDP', 'stock out by a counter sale'),
  ('SDS', 'stock out by a table receipt'), ('SIR', 'stock return of a cancelled receipt'),
  ('CKL', 'check list'), ('LGN', 'cash book'), ('CST', 'shift closing'),
  ('PDR', 'product code');

-- Running numbers per type and day (Period = yymmdd).
CREATE TABLE IF NOT EXISTS doc_counter (
  DocType TEXT NOT NULL,
  Period TEXT NOT NULL,
  LastNo INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (DocType, Period)
);

-- Terminals and their point-of-sale numbers; receipts are numbered per terminal.
CREATE TABLE IF NOT EXISTS pos_device (
  DeviceID TEXT PRIMARY KEY,
  PosID TEXT NOT NULL UNIQUE,                 -- "01", "02", ...
  Title TEXT NOT NULL DEFAULT '',             -- "POS01"
  CreatedAt TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS receipt_counter (
  DeviceID TEXT NOT NULL,
  Period TEXT NOT NULL,
  LastNo INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (DeviceID, Period)
);

-- Zones and tables. TableNo is what orders and bills carry.
CREATE TABLE IF NOT EXISTS dining_zone (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description TEXT NOT NULL DEFAULT '',
  Status TEXT NOT NULL DEFAULT 'A',
  SortID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS dining_table (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  TableNo TEXT NOT NULL UNIQUE,
  Description TEXT NOT NULL DEFAULT '',       -- the table's name
  Status TEXT NOT NULL DEFAULT 'A',
  SortID INTEGER NOT NULL DEFAULT 0,
  IsPosDefault TEXT NOT NULL DEFAULT 'N'      -- "Y": counter sales are recorded on it
);

CREATE TABLE IF NOT EXISTS zone_table (
  ZoneID INTEGER NOT NULL,
  TableID INTEGER NOT NULL,
  SelectCheck TEXT NOT NULL DEFAULT '0',
  PRIMARY KEY (ZoneID, TableID)
);

-- Payment types: Type "CS" cash, "CR" card, "AP" gateway, "QR" PromptPay
-- built from AccountID, "QM" a stored QR code (QrCode).
CREATE TABLE IF NOT EXISTS payment_type (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  Description TEXT NOT NULL DEFAULT '',
  AccountID TEXT NOT NULL DEFAULT '',
  SmsNo TEXT NOT NULL DEFAULT '',
  Sender TEXT NOT NULL DEFAULT '',
  AccountName TEXT NOT NULL DEFAULT '',
  Remark TEXT NOT NULL DEFAULT '',
  Type TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0,
  QrCode TEXT NOT NULL DEFAULT '',
  PaymentGateway TEXT NOT NULL DEFAULT ''
);

-- Printers: DeviceID is a terminal or "NETWORK" (the shared pool).
CREATE TABLE IF NOT EXISTS printer (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  DeviceID TEXT NOT NULL DEFAULT 'NETWORK',
  Status TEXT NOT NULL DEFAULT 'A',
  PrinterType TEXT NOT NULL DEFAULT '',
  Type TEXT NOT NULL DEFAULT '',
  PaperSize TEXT NOT NULL DEFAULT '80',
  PrintName TEXT NOT NULL DEFAULT '',
  ShareName TEXT NOT NULL DEFAULT '',
  PrintAddress TEXT NOT NULL DEFAULT '',
  MacAddress TEXT NOT NULL DEFAULT '',
  SerialNo TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  ImageIcon TEXT NOT NULL DEFAULT '',
  PrintMode TEXT NOT NULL DEFAULT '',
  Brand TEXT NOT NULL DEFAULT '',
  Model TEXT NOT NULL DEFAULT '',
  IMEI TEXT NOT NULL DEFAULT '',
  DateTime TEXT NOT NULL DEFAULT '',
  PrintOrder TEXT NOT NULL DEFAULT 'N',
  PrintReceipt TEXT NOT NULL DEFAULT 'N',
  AlarmBuzzer TEXT NOT NULL DEFAULT 'N',
  DefaultPrinter TEXT NOT NULL DEFAULT 'N',
  BrandID TEXT NOT NULL DEFAULT '',
  DriverID TEXT NOT NULL DEFAULT ''
);

-- Kitchen orders. OrderStatus: "A" open (ordered, not paid), "C" closed by a
-- receipt, "I" cancelled. The open-orders total sums OrderAmount of "A".
CREATE TABLE IF NOT EXISTS order_header (
  OrderID TEXT NOT NULL,                      -- the "ODR" document number
  DocType TEXT NOT NULL DEFAULT 'ODR',
  DocDate TEXT NOT NULL DEFAULT '',           -- yyyy-MM-dd HH:mm:ss
  OrderStatus TEXT NOT NULL DEFAULT 'A',
  OrderType TEXT NOT NULL DEFAULT '',
  PersonQTY TEXT NOT NULL DEFAULT '',
  TableNo TEXT NOT NULL DEFAULT '',
  Billto TEXT NOT NULL DEFAULT '',
  CustomerCode TEXT NOT NULL DEFAULT '',
  CustomerType TEXT NOT NULL DEFAULT '',
  DiscountType TEXT NOT NULL DEFAULT '',
  OrderAmount TEXT NOT NULL DEFAULT '0',
  AllowDiscountAmount TEXT NOT NULL DEFAULT '0',
  DiscountPercent TEXT NOT NULL DEFAULT '0',
  DiscountAmount TEXT NOT NULL DEFAULT '0',
  OrderDate TEXT NOT NULL DEFAULT '',
  OrderTime TEXT NOT NULL DEFAULT '',
  UserName TEXT NOT NULL DEFAULT '',
  DeviceID TEXT NOT NULL DEFAULT '',
  BillNo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS order_header_status ON order_header (OrderStatus, TableNo);
CREATE INDEX IF NOT EXISTS order_header_id ON order_header (OrderID);

-- Bills (receipts, counter sales). Status "A" standing, "I" cancelled.
-- UpdateType "POS" or "RECEIPT". DocDate is yyyy-MM-dd HH:mm:ss.
CREATE TABLE IF NOT EXISTS bill_header (
  DocNo TEXT NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  UpdateType TEXT NOT NULL DEFAULT '',
  TraderID TEXT NOT NULL DEFAULT '',
  DocDate TEXT NOT NULL DEFAULT '',
  OrderType TEXT NOT NULL DEFAULT '',
  TableNo TEXT NOT NULL DEFAULT '',
  DocRefer TEXT NOT NULL DEFAULT '',
  Note TEXT NOT NULL DEFAULT '',
  UserID TEXT NOT NULL DEFAULT '',
  DeviceID TEXT NOT NULL DEFAULT '',
  Date TEXT NOT NULL DEFAULT '',
  Time TEXT NOT NULL DEFAULT '',
  ProductAmount TEXT NOT NULL DEFAULT '0',
  AllowDiscountAmount TEXT NOT NULL DEFAULT '0',
  CustomerType TEXT NOT NULL DEFAULT '',
  CustomerCode TEXT NOT NULL DEFAULT '',
  DiscountType TEXT NOT NULL DEFAULT '',
  DiscountPercent TEXT NOT NULL DEFAULT '0',
  DiscountAmount TEXT NOT NULL DEFAULT '0',
  TotalAfterDiscount TEXT NOT NULL DEFAULT '0',
  TaxType TEXT NOT NULL DEFAULT 'N',
  TaxRate TEXT NOT NULL DEFAULT '0',
  TaxAmount TEXT NOT NULL DEFAULT '0',
  GrandTotalAmount TEXT NOT NULL DEFAULT '0',
  ReceiveAmount TEXT NOT NULL DEFAULT '0',
  ChangeAmount TEXT NOT NULL DEFAULT '0',
  PaymentType TEXT NOT NULL DEFAULT '',
  CashAmount TEXT NOT NULL DEFAULT '0',
  CreditAmount TEXT NOT NULL DEFAULT '0',
  CreditNo TEXT NOT NULL DEFAULT '',
  QrAmount TEXT NOT NULL DEFAULT '0',
  QrNumber TEXT NOT NULL DEFAULT '',
  OtherAmount TEXT NOT NULL DEFAULT '0',
  OtherNo TEXT NOT NULL DEFAULT '',
  mPosAmount TEXT NOT NULL DEFAULT '0',
  mPosNo TEXT NOT NULL DEFAULT '',
  mPosAgent TEXT NOT NULL DEFAULT '',
  CloseNo TEXT NOT NULL DEFAULT '',
  CloseStatus TEXT NOT NULL DEFAULT '',
  ServiceCharge TEXT NOT NULL DEFAULT '0',
  ServiceAmount TEXT NOT NULL DEFAULT '0',
  ProductAmountAfterServiceCharge TEXT NOT NULL DEFAULT '0',
  OrderNo TEXT NOT NULL DEFAULT '',
  ShiftsNo TEXT NOT NULL DEFAULT '',
  Print TEXT NOT NULL DEFAULT '',
  RePrint TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS bill_header_date ON bill_header (DocDate);
CREATE INDEX IF NOT EXISTS bill_header_doc ON bill_header (DocNo);

-- Bill lines; the day's cost is the sum of Qty x UnitCost of standing bills.
CREATE TABLE IF NOT EXISTS bill_detail (
  UpdateType TEXT NOT NULL,                   -- "POS", "RECEIPT" or "CHECK_LIST"
  DocNo TEXT NOT NULL,
  ItemNo INTEGER NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  ProductCode TEXT NOT NULL DEFAULT '',
  Item TEXT NOT NULL DEFAULT '',
  ChoiceValue1 TEXT NOT NULL DEFAULT '',
  ChoiceValue2 TEXT NOT NULL DEFAULT '',
  ChoiceValue3 TEXT NOT NULL DEFAULT '',
  ProductName TEXT NOT NULL DEFAULT '',
  OrderUnit TEXT NOT NULL DEFAULT '',
  ProductUrl TEXT NOT NULL DEFAULT '',
  Qty TEXT NOT NULL DEFAULT '0',
  UnitCost TEXT NOT NULL DEFAULT '0',
  UnitPrice TEXT NOT NULL DEFAULT '0',
  DiscountAble TEXT NOT NULL DEFAULT '1',
  Buffet TEXT NOT NULL DEFAULT '',
  Remark TEXT NOT NULL DEFAULT '',
  PrintNode TEXT NOT NULL DEFAULT '',
  Stock TEXT NOT NULL DEFAULT '',
  OptionID TEXT NOT NULL DEFAULT '',
  OptionName1 TEXT NOT NULL DEFAULT '', OptionValue1 TEXT NOT NULL DEFAULT '',
  OptionName2 TEXT NOT NULL DEFAULT '', OptionValue2 TEXT NOT NULL DEFAULT '',
  OptionName3 TEXT NOT NULL DEFAULT '', OptionValue3 TEXT NOT NULL DEFAULT '',
  OptionName4 TEXT NOT NULL DEFAULT '', OptionValue4 TEXT NOT NULL DEFAULT '',
  OptionName5 TEXT NOT NULL DEFAULT '', OptionValue5 TEXT NOT NULL DEFAULT '',
  OptionName6 TEXT NOT NULL DEFAULT '', OptionValue6 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS bill_detail_doc ON bill_detail (DocNo, ItemNo);
