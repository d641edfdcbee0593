-- Selling side: the menu the sale screen sells from (products, choice rows,
-- option groups, types, kitchen departments, remarks, order types,
-- customers), the per-terminal cart, order lines and kitchen-display rows,
-- bill payments, the per-terminal check-list previews, shift closings, stock
-- documents and on-hand quantities, and the customer display.
-- Column names are the reply keys; every text column is NOT NULL DEFAULT ''
-- so no reply key is ever null. Amounts and quantities are decimal texts
-- (CAST(x AS REAL) to compute), except on-hand stock, which is a REAL so that
-- concurrent moves add up inside the database, rounded to the thousandth.

CREATE TABLE IF NOT EXISTS product_type (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  Description TEXT NOT NULL DEFAULT '',
  Flag TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS product (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  ProductCode TEXT NOT NULL DEFAULT '',
  BarCode TEXT NOT NULL DEFAULT '',
  MinimumStock TEXT NOT NULL DEFAULT '0',
  ProductName TEXT NOT NULL DEFAULT '',
  ProductImageFile TEXT NOT NULL DEFAULT '',
  ProductTypeID TEXT NOT NULL DEFAULT '',
  ProductCost TEXT NOT NULL DEFAULT '0',
  NetPrice TEXT NOT NULL DEFAULT '0',
  DiscountAble TEXT NOT NULL DEFAULT '1',
  ProductBestSale TEXT NOT NULL DEFAULT '',
  RetailPrice TEXT NOT NULL DEFAULT '0',
  SelfOrder TEXT NOT NULL DEFAULT 'N',
  Buffet TEXT NOT NULL DEFAULT 'N',
  Rank TEXT NOT NULL DEFAULT '',
  Stock TEXT NOT NULL DEFAULT 'N',
  UST TEXT NOT NULL DEFAULT '',
  StockType TEXT NOT NULL DEFAULT '',
  UnitMeasure TEXT NOT NULL DEFAULT '',
  UnitDisplay TEXT NOT NULL DEFAULT '',
  UnitRate TEXT NOT NULL DEFAULT '1',
  ChoiceStatus TEXT NOT NULL DEFAULT 'I',
  OptionID TEXT NOT NULL DEFAULT '0',
  Favorites TEXT NOT NULL DEFAULT '0',
  ChoiceLevel1 TEXT NOT NULL DEFAULT '',
  ChoiceList1 TEXT NOT NULL DEFAULT '',
  ChoiceLevel2 TEXT NOT NULL DEFAULT '',
  ChoiceList2 TEXT NOT NULL DEFAULT '',
  ChoiceLevel3 TEXT NOT NULL DEFAULT '',
  ChoiceList3 TEXT NOT NULL DEFAULT '',
  Remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS product_by_barcode ON product (BarCode);

-- The priced choice combinations of a product; Item is the sellable variant.
CREATE TABLE IF NOT EXISTS product_choice (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  ProductID TEXT NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  Item TEXT NOT NULL DEFAULT '',
  OptionID TEXT NOT NULL DEFAULT '0',
  ChoiceName1 TEXT NOT NULL DEFAULT '', ChoiceValue1 TEXT NOT NULL DEFAULT '',
  ChoiceName2 TEXT NOT NULL DEFAULT '', ChoiceValue2 TEXT NOT NULL DEFAULT '',
  ChoiceName3 TEXT NOT NULL DEFAULT '', ChoiceValue3 TEXT NOT NULL DEFAULT '',
  Cost TEXT NOT NULL DEFAULT '0',
  Price TEXT NOT NULL DEFAULT '0',
  BarCode TEXT NOT NULL DEFAULT '',
  MinimumStock TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS product_choice_by_product ON product_choice (ProductID);

CREATE TABLE IF NOT EXISTS option_group (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  OptionName TEXT NOT NULL DEFAULT ''
);

-- Charged items of an option group (OptionID), numbered by Item in the group.
CREATE TABLE IF NOT EXISTS option_item (
  ItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  OptionID INTEGER NOT NULL,
  Item TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  Charge TEXT NOT NULL DEFAULT '0',
  Status TEXT NOT NULL DEFAULT 'A'
);

CREATE TABLE IF NOT EXISTS department (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  Description TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

-- Which kitchen departments make which product types ("1" yes, "0" no).
CREATE TABLE IF NOT EXISTS department_product_type (
  DepartmentID INTEGER NOT NULL,
  ProductTypeID INTEGER NOT NULL,
  SelectCheck TEXT NOT NULL DEFAULT '0',
  PRIMARY KEY (DepartmentID, ProductTypeID)
);

CREATE TABLE IF NOT EXISTS remark (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  Description TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS order_type (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  Description TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

-- IsDefault "Y": the customer of a sale without a chosen one.
CREATE TABLE IF NOT EXISTS customer (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status TEXT NOT NULL DEFAULT 'A',
  RecordType TEXT NOT NULL DEFAULT '',
  CustomerCode TEXT NOT NULL UNIQUE,
  CustomerName TEXT NOT NULL DEFAULT '',
  Address TEXT NOT NULL DEFAULT '',
  Phone TEXT NOT NULL DEFAULT '',
  CustomerType TEXT NOT NULL DEFAULT '',
  DiscountType TEXT NOT NULL DEFAULT '',
  DiscountPercent TEXT NOT NULL DEFAULT '0',
  CreditTerm TEXT NOT NULL DEFAULT '0',
  Remark TEXT NOT NULL DEFAULT '',
  ImageFileName TEXT NOT NULL DEFAULT '',
  Latitude TEXT NOT NULL DEFAULT '',
  Longitude TEXT NOT NULL DEFAULT '',
  IsDefault TEXT NOT NULL DEFAULT 'N'
);

-- The cart: one set of rows per terminal, in RecordID (insertion) order.
CREATE TABLE IF NOT EXISTS sale_item_temp (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  DeviceID TEXT NOT NULL,
  ProductID TEXT NOT NULL DEFAULT '',
  ProductItem TEXT NOT NULL DEFAULT '',
  Qty TEXT NOT NULL DEFAULT '0',
  UnitPrice TEXT NOT NULL DEFAULT '0',
  ProductCost TEXT NOT NULL DEFAULT '0',
  Stock TEXT NOT NULL DEFAULT '',
  DiscountAble TEXT NOT NULL DEFAULT '',
  ChoiceValue1 TEXT NOT NULL DEFAULT '',
  ChoiceValue2 TEXT NOT NULL DEFAULT '',
  ChoiceValue3 TEXT NOT NULL DEFAULT '',
  OptionID TEXT NOT NULL DEFAULT '',
  OptionName1 TEXT NOT NULL DEFAULT '', OptionValue1 TEXT NOT NULL DEFAULT '',
  OptionName2 TEXT NOT NULL DEFAULT '', OptionValue2 TEXT NOT NULL DEFAULT '',
  OptionName3 TEXT NOT NULL DEFAULT '', OptionValue3 TEXT NOT NULL DEFAULT '',
  OptionName4 TEXT NOT NULL DEFAULT '', OptionValue4 TEXT NOT NULL DEFAULT '',
  OptionName5 TEXT NOT NULL DEFAULT '', OptionValue5 TEXT NOT NULL DEFAULT '',
  OptionName6 TEXT NOT NULL DEFAULT '', OptionValue6 TEXT NOT NULL DEFAULT '',
  Remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sale_item_temp_by_device ON sale_item_temp (DeviceID, RecordID);

-- Order lines of order_header. Status "A" standing, "I" cancelled.
CREATE TABLE IF NOT EXISTS order_detail (
  OrderID TEXT NOT NULL,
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
  OrderQty TEXT NOT NULL DEFAULT '0',
  OrderCost TEXT NOT NULL DEFAULT '0',
  OrderPrice TEXT NOT NULL DEFAULT '0',
  DiscountAble TEXT NOT NULL DEFAULT '1',
  Remark TEXT NOT NULL DEFAULT '',
  PrintNode TEXT NOT NULL DEFAULT '',
  Stock TEXT NOT NULL DEFAULT '',
  OptionID TEXT NOT NULL DEFAULT '',
  OptionName1 TEXT NOT NULL DEFAULT '', OptionValue1 TEXT NOT NULL DEFAULT '',
  OptionName2 TEXT NOT NULL DEFAULT '', OptionValue2 TEXT NOT NULL DEFAULT '',
  OptionName3 TEXT NOT NULL DEFAULT '', OptionValue3 TEXT NOT NULL DEFAULT '',
  OptionName4 TEXT NOT NULL DEFAULT '', OptionValue4 TEXT NOT NULL DEFAULT '',
  OptionName5 TEXT NOT NULL DEFAULT '', OptionValue5 TEXT NOT NULL DEFAULT '',
  OptionName6 TEXT NOT NULL DEFAULT '', OptionValue6 TEXT NOT NULL DEFAULT '',
  ItemServ TEXT NOT NULL DEFAULT 'N',
  ProductTypeID TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS order_detail_order ON order_detail (OrderID, ItemNo);

-- Kitchen-display rows: one per order and kitchen department as the sale
-- screen posts them (a repeat is a second row). Status "A" on the display,
-- "C" cleared after payment.
CREATE TABLE IF NOT EXISTS order_kds (
  OrderID TEXT NOT NULL,
  DepartmentID TEXT NOT NULL,
  OrderTypeName TEXT NOT NULL DEFAULT '',
  TableNo TEXT NOT NULL DEFAULT '',
  TableName TEXT NOT NULL DEFAULT '',
  PersonQTY TEXT NOT NULL DEFAULT '',
  OrderDate TEXT NOT NULL DEFAULT '',
  UserName TEXT NOT NULL DEFAULT '',
  TotalAmount TEXT NOT NULL DEFAULT '0',
  ServAll TEXT NOT NULL DEFAULT 'N',
  Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS order_kds_order ON order_kds (OrderID, DepartmentID);

-- Payment lines of bill_header. ReferType/ReferPayment tie a receipt's
-- payment to an online payment.
CREATE TABLE IF NOT EXISTS bill_payment (
  UpdateType TEXT NOT NULL,
  DocNo TEXT NOT NULL,
  ItemNo INTEGER NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  PayType TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  PayAmount TEXT NOT NULL DEFAULT '0',
  ReferNo TEXT NOT NULL DEFAULT '',
  ReferType TEXT NOT NULL DEFAULT '',
  ReferPayment TEXT NOT NULL DEFAULT '',
  ShiftsNo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS bill_payment_doc ON bill_payment (DocNo, ItemNo);

-- Check-list previews, kept per terminal and check-list number.
CREATE TABLE IF NOT EXISTS preview_bill_header (
  DeviceID TEXT NOT NULL,
  DocNo TEXT NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  UpdateType TEXT NOT NULL DEFAULT '',
  DocDate TEXT NOT NULL DEFAULT '',
  OrderType TEXT NOT NULL DEFAULT '',
  PaymentType TEXT NOT NULL DEFAULT '',
  TableNo TEXT NOT NULL DEFAULT '',
  OrderNo TEXT NOT NULL DEFAULT '',
  UserID TEXT NOT NULL DEFAULT '',
  CustomerCode TEXT NOT NULL DEFAULT '',
  ProductAmount TEXT NOT NULL DEFAULT '0',
  AllowDiscountAmount TEXT NOT NULL DEFAULT '0',
  CustomerType TEXT NOT NULL DEFAULT '',
  DiscountType TEXT NOT NULL DEFAULT '',
  DiscountPercent TEXT NOT NULL DEFAULT '0',
  DiscountAmount TEXT NOT NULL DEFAULT '0',
  TotalAfterDiscount TEXT NOT NULL DEFAULT '0',
  ServiceCharge TEXT NOT NULL DEFAULT '0',
  ServiceAmount TEXT NOT NULL DEFAULT '0',
  TaxType TEXT NOT NULL DEFAULT 'N',
  TaxRate TEXT NOT NULL DEFAULT '0',
  TaxAmount TEXT NOT NULL DEFAULT '0',
  ProductAmountAfterServiceCharge TEXT NOT NULL DEFAULT '0',
  ReceiveAmount TEXT NOT NULL DEFAULT '0',
  GrandTotalAmount TEXT NOT NULL DEFAULT '0',
  ChangeAmount TEXT NOT NULL DEFAULT '0',
  PRIMARY KEY (DeviceID, DocNo)
);

CREATE TABLE IF NOT EXISTS preview_bill_detail (
  DeviceID TEXT NOT NULL,
  DocNo TEXT NOT NULL,
  ItemNo INTEGER NOT NULL,
  UpdateType TEXT NOT NULL DEFAULT 'CHECK_LIST',
  Status TEXT NOT NULL DEFAULT 'A',
  ProductCode TEXT NOT NULL DEFAULT '',
  Item TEXT NOT NULL DEFAULT '',
  ChoiceValue1 TEXT NOT NULL DEFAULT '',
  ChoiceValue2 TEXT NOT NULL DEFAULT '',
  ChoiceValue3 TEXT NOT NULL DEFAULT '',
  ProductName TEXT NOT NULL DEFAULT '',
  Qty TEXT NOT NULL DEFAULT '0',
  UnitCost TEXT NOT NULL DEFAULT '0',
  UnitPrice TEXT NOT NULL DEFAULT '0',
  DiscountAble TEXT NOT NULL DEFAULT '1',
  Buffet TEXT NOT NULL DEFAULT '',
  Remark TEXT NOT NULL DEFAULT '',
  Stock TEXT NOT NULL DEFAULT '',
  OptionName1 TEXT NOT NULL DEFAULT '', OptionValue1 TEXT NOT NULL DEFAULT '',
  OptionName2 TEXT NOT NULL DEFAULT '', OptionValue2 TEXT NOT NULL DEFAULT '',
  OptionName3 TEXT NOT NULL DEFAULT '', OptionValue3 TEXT NOT NULL DEFAULT '',
  OptionName4 TEXT NOT NULL DEFAULT '', OptionValue4 TEXT NOT NULL DEFAULT '',
  OptionName5 TEXT NOT NULL DEFAULT '', OptionValue5 TEXT NOT NULL DEFAULT '',
  OptionName6 TEXT NOT NULL DEFAULT '', OptionValue6 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS preview_bill_detail_doc ON preview_bill_detail (DeviceID, DocNo, ItemNo);

CREATE TABLE IF NOT EXISTS preview_bill_payment (
  DeviceID TEXT NOT NULL,
  DocNo TEXT NOT NULL,
  ItemNo INTEGER NOT NULL,
  UpdateType TEXT NOT NULL DEFAULT 'CHECK_LIST',
  PayType TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  PayAmount TEXT NOT NULL DEFAULT '0',
  ReferNo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS preview_bill_payment_doc ON preview_bill_payment (DeviceID, DocNo, ItemNo);

-- Closed shifts: the cashier's sale total per shift number (a repeat is a
-- second row).
CREATE TABLE IF NOT EXISTS sale_shift (
  ShiftsNo TEXT NOT NULL,
  UserID TEXT NOT NULL DEFAULT '',
  SaleAmount TEXT NOT NULL DEFAULT '0',
  DocDate TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sale_shift_no ON sale_shift (ShiftsNo);

-- Stock documents ("SDP", "SDS", "SIR", ...) and their lines.
CREATE TABLE IF NOT EXISTS stock_header (
  DocNo TEXT NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  DocType TEXT NOT NULL DEFAULT '',
  DocDate TEXT NOT NULL DEFAULT '',
  DocRefer TEXT NOT NULL DEFAULT '',
  UserName TEXT NOT NULL DEFAULT '',
  DeviceID TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS stock_detail (
  DocNo TEXT NOT NULL,
  ItemNo INTEGER NOT NULL,
  Status TEXT NOT NULL DEFAULT 'A',
  DocType TEXT NOT NULL DEFAULT '',
  ProductID TEXT NOT NULL DEFAULT '',
  ProductItem TEXT NOT NULL DEFAULT '',
  Description TEXT NOT NULL DEFAULT '',
  BefQty TEXT NOT NULL DEFAULT '0',
  Qty TEXT NOT NULL DEFAULT '0',
  Cost TEXT NOT NULL DEFAULT '0',
  Price TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX IF NOT EXISTS stock_header_doc ON stock_header (DocNo);
CREATE INDEX IF NOT EXISTS stock_detail_doc ON stock_detail (DocNo, ItemNo);

-- On-hand quantity per product and sellable item; moved only by
-- Qty = Qty + n inside one statement.
CREATE TABLE IF NOT EXISTS stock_onhand (
  ProductID TEXT NOT NULL,
  ProductItem TEXT NOT NULL,
  Qty REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (ProductID, ProductItem)
);
-- Kept to the thousandth: every move rounds, and older noise is rounded here.
UPDATE stock_onhand SET Qty = round(Qty, 3) WHERE Qty <> round(Qty, 3);

-- The customer display of each terminal (SourceID): foot totals, the QR
-- request, the last payment and the pairing code.
CREATE TABLE IF NOT EXISTS customer_display (
  SourceID TEXT PRIMARY KEY,
  FooterText1 TEXT NOT NULL DEFAULT '', FooterValue1 TEXT NOT NULL DEFAULT '',
  FooterText2 TEXT NOT NULL DEFAULT '', FooterValue2 TEXT NOT NULL DEFAULT '',
  FooterText3 TEXT NOT NULL DEFAULT '', FooterValue3 TEXT NOT NULL DEFAULT '',
  QrActive TEXT NOT NULL DEFAULT 'N',
  AccountID TEXT NOT NULL DEFAULT '',
  AccountName TEXT NOT NULL DEFAULT '',
  QrRemark TEXT NOT NULL DEFAULT '',
  QrAmount TEXT NOT NULL DEFAULT '',
  DocNo TEXT NOT NULL DEFAULT '',
  PayWith TEXT NOT NULL DEFAULT '',
  ProductAmount TEXT NOT NULL DEFAULT '',
  ReceiveAmount TEXT NOT NULL DEFAULT '',
  ChangeAmount TEXT NOT NULL DEFAULT '',
  TargetID TEXT NOT NULL DEFAULT '',
  PairDescription TEXT NOT NULL DEFAULT '',
  ParingCode TEXT NOT NULL DEFAULT '',
  UpdatedAt TEXT NOT NULL DEFAULT ''
);
