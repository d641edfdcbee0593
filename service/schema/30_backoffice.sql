-- Back office: printers and print layouts, reference codes, the cash book
-- and the stored per-day sale totals. Column names are the reply keys, so the
-- scripts can answer rows without renaming every column.

-- The outcome of the last master-data save, written and read inside the
-- save's own transaction (the scripts compute it before they change rows).
CREATE TABLE IF NOT EXISTS bo_save_result (
  id   INTEGER PRIMARY KEY CHECK (id = 1),
  code TEXT NOT NULL DEFAULT ''
);

-- Running ids handed out before a record is saved (only "PrinterID" so far).
CREATE TABLE IF NOT EXISTS bo_record_counters (
  RecordType TEXT PRIMARY KEY,
  LastID     INTEGER NOT NULL DEFAULT 0
);

-- Reference codes: tax kinds, date formats, cash-book entry types,
-- payment-type kinds and printer kinds, told apart by ReferType.
CREATE TABLE IF NOT EXISTS refer_codes (
  ReferType     TEXT NOT NULL,
  ReferCode     TEXT NOT NULL,
  ReferDesc     TEXT NOT NULL DEFAULT '',
  ReferDescThai TEXT NOT NULL DEFAULT '',
  Value1        TEXT NOT NULL DEFAULT '',
  SortID        INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (ReferType, ReferCode)
);

-- Printers live in the core table `printer`; DeviceID is the print path:
-- a terminal's device identifier or "NETWORK" for the shop's shared pool.
CREATE INDEX IF NOT EXISTS printer_by_path ON printer (DeviceID, Status);

CREATE TABLE IF NOT EXISTS printer_brands (
  RecordID        TEXT PRIMARY KEY,
  Description     TEXT NOT NULL DEFAULT '',
  DriverID        TEXT NOT NULL DEFAULT '',
  DeviceType      TEXT NOT NULL DEFAULT '',
  I_ShareNetwork  TEXT NOT NULL DEFAULT 'N',
  I_USB           TEXT NOT NULL DEFAULT 'N',
  I_BlueTooth     TEXT NOT NULL DEFAULT 'N',
  I_Ethernet      TEXT NOT NULL DEFAULT 'N',
  I_WIFI          TEXT NOT NULL DEFAULT 'N',
  I_Width         TEXT NOT NULL DEFAULT '',
  SortID          INTEGER NOT NULL DEFAULT 0
);

-- Which kitchen departments a printer serves ("1") or not ("0").
CREATE TABLE IF NOT EXISTS printer_departments (
  PrinterID    TEXT NOT NULL,
  DepartmentID TEXT NOT NULL,
  DeviceID     TEXT NOT NULL,
  SelectCheck  TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS printer_departments_by_printer ON printer_departments (PrinterID, DeviceID);

-- Receipt and check-list layouts, one per document kind and paper width
-- (POS58, RECEIPT80, CHECK58 ...).
CREATE TABLE IF NOT EXISTS bill_formats (
  DocType TEXT PRIMARY KEY,
  LogoPrint TEXT NOT NULL DEFAULT '0',
  OwnerNamePrint TEXT NOT NULL DEFAULT '1',
  OwnerName TEXT NOT NULL DEFAULT '',
  OwnerNameSize TEXT NOT NULL DEFAULT 'L',
  AddressPrint TEXT NOT NULL DEFAULT '1',
  Address TEXT NOT NULL DEFAULT '',
  Address2 TEXT NOT NULL DEFAULT '',
  Address3 TEXT NOT NULL DEFAULT '',
  AddressSize TEXT NOT NULL DEFAULT 'S',
  PhoneTextPrint TEXT NOT NULL DEFAULT '1',
  PhoneText TEXT NOT NULL DEFAULT '',
  PhoneTextSize TEXT NOT NULL DEFAULT 'S',
  ZipCodeTextPrint TEXT NOT NULL DEFAULT '0',
  ZipCodeText TEXT NOT NULL DEFAULT '',
  ZipCodeTextSize TEXT NOT NULL DEFAULT 'S',
  ReceiptTextPrint TEXT NOT NULL DEFAULT '1',
  ReceiptText TEXT NOT NULL DEFAULT '',
  ReceiptText2 TEXT NOT NULL DEFAULT '',
  ReceiptText3 TEXT NOT NULL DEFAULT '',
  ReceiptTextSize TEXT NOT NULL DEFAULT 'M',
  ReceiptNoTextPrint TEXT NOT NULL DEFAULT '1',
  ReceiptNoText TEXT NOT NULL DEFAULT '',
  ReceiptNoTextSize TEXT NOT NULL DEFAULT 'S',
  DateTextPrint TEXT NOT NULL DEFAULT '1',
  DateText TEXT NOT NULL DEFAULT '',
  DateTextSize TEXT NOT NULL DEFAULT 'S',
  CashierTextPrint TEXT NOT NULL DEFAULT '1',
  CashierText TEXT NOT NULL DEFAULT '',
  CashierTextSize TEXT NOT NULL DEFAULT 'S',
  SerialNoTextPrint TEXT NOT NULL DEFAULT '0',
  SerialNoText TEXT NOT NULL DEFAULT '',
  SerialNoTextSize TEXT NOT NULL DEFAULT 'S',
  CustomerPrint TEXT NOT NULL DEFAULT '1',
  CustomerSize TEXT NOT NULL DEFAULT 'S',
  NotePrint TEXT NOT NULL DEFAULT '0',
  NoteText TEXT NOT NULL DEFAULT '',
  NoteSize TEXT NOT NULL DEFAULT 'S',
  TableNoTextPrint TEXT NOT NULL DEFAULT '1',
  TableNoText TEXT NOT NULL DEFAULT '',
  TableNoTextSize TEXT NOT NULL DEFAULT 'M',
  TotalAmountText TEXT NOT NULL DEFAULT '',
  DiscountText TEXT NOT NULL DEFAULT '',
  AmountText TEXT NOT NULL DEFAULT '',
  ChargeText TEXT NOT NULL DEFAULT '',
  TaxText TEXT NOT NULL DEFAULT '',
  GrandTotalAmountText TEXT NOT NULL DEFAULT '',
  ReceiptAmountText TEXT NOT NULL DEFAULT '',
  ChangeAmountText TEXT NOT NULL DEFAULT '',
  PayWithCreditText TEXT NOT NULL DEFAULT '',
  PayWithOtherText TEXT NOT NULL DEFAULT '',
  FooterTextPrint TEXT NOT NULL DEFAULT '1',
  FooterText TEXT NOT NULL DEFAULT '',
  FooterText2 TEXT NOT NULL DEFAULT '',
  FooterText3 TEXT NOT NULL DEFAULT '',
  FooterTextSize TEXT NOT NULL DEFAULT 'S',
  AlarmBuzzer TEXT NOT NULL DEFAULT '0',
  OpenDrawer TEXT NOT NULL DEFAULT '0',
  QrCodePrint TEXT NOT NULL DEFAULT '0',
  QrCodeLink TEXT NOT NULL DEFAULT '',
  Qty1NotPrint TEXT NOT NULL DEFAULT '0',
  PrintReceiptAuto TEXT NOT NULL DEFAULT 'Y'
);

-- Kitchen-ticket layouts (ORDER58, ORDER80).
CREATE TABLE IF NOT EXISTS order_formats (
  DocType TEXT PRIMARY KEY,
  TraderID TEXT NOT NULL DEFAULT '',
  LogoPrint TEXT NOT NULL DEFAULT '0',
  OwnerNamePrint TEXT NOT NULL DEFAULT '1',
  OwnerNameSize TEXT NOT NULL DEFAULT 'M',
  OrderText TEXT NOT NULL DEFAULT '',
  OrderTextSize TEXT NOT NULL DEFAULT 'L',
  OrderNoText TEXT NOT NULL DEFAULT '',
  OrderNoSize TEXT NOT NULL DEFAULT 'M',
  DateText TEXT NOT NULL DEFAULT '',
  DateTextSize TEXT NOT NULL DEFAULT 'S',
  DepartmentText TEXT NOT NULL DEFAULT '',
  DepartmentTextSize TEXT NOT NULL DEFAULT 'M',
  UserText TEXT NOT NULL DEFAULT '',
  UserTextSize TEXT NOT NULL DEFAULT 'S',
  DeviceIDPrint TEXT NOT NULL DEFAULT '0',
  DeviceIDText TEXT NOT NULL DEFAULT '',
  DeviceIDTextSize TEXT NOT NULL DEFAULT 'S',
  CustomerTextPrint TEXT NOT NULL DEFAULT '0',
  CustomerTextSize TEXT NOT NULL DEFAULT 'S',
  TableNoText TEXT NOT NULL DEFAULT '',
  TableNoTextSize TEXT NOT NULL DEFAULT 'L',
  OrderTypeTextSize TEXT NOT NULL DEFAULT 'M',
  TotalText TEXT NOT NULL DEFAULT '',
  TotalTextSize TEXT NOT NULL DEFAULT 'M',
  MainTextSize TEXT NOT NULL DEFAULT 'S',
  SeparateItem TEXT NOT NULL DEFAULT '0',
  ItemTextSize TEXT NOT NULL DEFAULT 'M',
  Print2Lang TEXT NOT NULL DEFAULT '0'
);

-- A user's cash-book working list, kept until it is saved and dropped.
CREATE TABLE IF NOT EXISTS ledger_temp (
  RecordID    INTEGER PRIMARY KEY AUTOINCREMENT,
  UserName    TEXT NOT NULL,
  UpdateType  TEXT NOT NULL DEFAULT '',
  PayType     TEXT NOT NULL DEFAULT 'CS',
  Description TEXT NOT NULL DEFAULT '',
  Amount      TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS ledger_temp_by_user ON ledger_temp (UserName);

-- Saved cash books.
CREATE TABLE IF NOT EXISTS ledger_header (
  DocNo    TEXT NOT NULL,
  DocDate  TEXT NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
  UserName TEXT NOT NULL DEFAULT '',
  Status   TEXT NOT NULL DEFAULT 'A',
  Income   TEXT NOT NULL DEFAULT '0',
  Cash     TEXT NOT NULL DEFAULT '0'
);
CREATE TABLE IF NOT EXISTS ledger_detail (
  DocNo       TEXT NOT NULL,
  ItemNo      INTEGER NOT NULL,
  UserName    TEXT NOT NULL DEFAULT '',
  Status      TEXT NOT NULL DEFAULT 'A',
  PayType     TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  Amount      TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS ledger_detail_by_doc ON ledger_detail (DocNo, ItemNo);

-- Per-day sale and cost, rebuilt by the daily report; amounts in satang so
-- that months and years add up exactly.
CREATE TABLE IF NOT EXISTS daily_sale_accu (
  SaleDate  TEXT NOT NULL,
  SaleCents INTEGER NOT NULL DEFAULT 0,
  CostCents INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS daily_sale_accu_by_day ON daily_sale_accu (SaleDate);

-- The remark the account editor keeps beside a user account.
CREATE TABLE IF NOT EXISTS bo_user_remark (
  RecordID INTEGER PRIMARY KEY,
  Remark   TEXT NOT NULL DEFAULT ''
);

-- Coupons are product rows of their own; this marks which ones.
CREATE TABLE IF NOT EXISTS bo_coupon (
  RecordID INTEGER PRIMARY KEY
);

-- Product switches the selling tables have no column for.
CREATE TABLE IF NOT EXISTS bo_product_flags (
  RecordID    INTEGER PRIMARY KEY,
  QrSelfOrder TEXT NOT NULL DEFAULT 'N'
);

-- The layout editor's expanded-print switch, which the print records do not carry.
CREATE TABLE IF NOT EXISTS bo_bill_format_extra (
  DocType  TEXT PRIMARY KEY,
  EcoPrint TEXT NOT NULL DEFAULT '0'
);
