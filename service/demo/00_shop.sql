-- The demo shop: a Thai restaurant. Users get their password hash from the
-- seeding code (PasswordHash stays '' here).

INSERT OR REPLACE INTO owner (OwnerID, Name, Branch, Address1, Address2, ZipCode, Phone, Email, TaxID,
  TaxRate, TaxType, DocTitle, CurrencyType, PromptPayNo, PromptPayName, DateFormat, ServiceCharge,
  ServiceChargeType, SelfOrder, pos_checkout_show_kds, pos_print_order, ReceiptMixItem, OpenDrawer,
  OrderShowTable, CrossPrintOrder, CrossPrintReceipt)
VALUES ('1', 'ครัวบ้านสวน Baan Suan Kitchen', 'สาขาหลัก Main branch',
  '88/8 ถนนนิมมานเหมินท์ Nimmanhaemin Rd.', 'ตำบลสุเทพ อำเภอเมือง เชียงใหม่ Chiang Mai', '50200',
  '053-000-888', 'hello@baansuan.example', '0105561000000', '7', 'I', 'ใบเสร็จรับเงิน/Receipt', 'THB',
  '0812345678', 'ครัวบ้านสวน', 'DMY', '10', 'P', 'N', 'Y', 'Y', 'N', '1', '1', 'N', 'N');

-- Groups and rights: the owner's group may open everything, cashiers sell
-- and take payment, waiters take table orders.
INSERT OR REPLACE INTO user_group (GroupCode, Description, Status, SortID) VALUES
  ('OWNER', 'เจ้าของร้าน Owner', 'A', 1),
  ('CASHIER', 'แคชเชียร์ Cashier', 'A', 2),
  ('WAITER', 'พนักงานเสิร์ฟ Waiter', 'A', 3);

-- Menu entries of the five lists. AppTranSlate is the caption's translation
-- name ("menu." + it); AppImage the icon in System/Icons.
INSERT OR REPLACE INTO app_menu (AppCode, MenuGroup, AppGroup, AppTranSlate, AppImage, SortID, MinLevel) VALUES
  ('Order',             'Main',       'Sale',    'Order',             'order.svg',        1, 0),
  ('POS',               'Main',       'Sale',    'POS',               'pos.svg',          2, 0),
  ('Receipt',           'Main',       'Sale',    'Receipt',           'receipt.svg',      3, 0),
  ('ReceiptMan',        'Main',       'Sale',    'ReceiptMan',        'receipt_man.svg',  4, 0),
  ('ReportMenu',        'Main',       'Manage',  'ReportMenu',        'report.svg',       5, 0),
  ('StockMenu',         'Main',       'Manage',  'StockMenu',         'stock.svg',        6, 0),
  ('SettingMenu',       'Main',       'Manage',  'SettingMenu',       'setting.svg',      7, 0),
  ('SaleReport',        'Report',     'Report',  'SaleReport',        'report.svg',       1, 5),
  ('DailySale',         'Report',     'Report',  'DailySale',         'chart.svg',        2, 5),
  ('MonthlySale',       'Report',     'Report',  'MonthlySale',       'chart.svg',        3, 5),
  ('YearlySale',        'Report',     'Report',  'YearlySale',        'chart.svg',        4, 5),
  ('ProductBestSeller', 'Report',     'Report',  'ProductBestSeller', 'star.svg',         5, 5),
  ('BestSeat',          'Report',     'Report',  'BestSeat',          'table.svg',        6, 5),
  ('LedgerList',        'Report',     'Report',  'LedgerList',        'ledger.svg',       7, 0),
  ('CloseShiftsList',   'Report',     'Report',  'CloseShiftsList',   'ledger.svg',       8, 5),
  ('Product',           'Setting',    'Setting', 'Product',           'food.svg',         1, 5),
  ('ProductType',       'Setting',    'Setting', 'ProductType',       'category.svg',     2, 5),
  ('Department',        'Setting',    'Setting', 'Department',        'kitchen.svg',      3, 5),
  ('Option',            'Setting',    'Setting', 'Option',            'option.svg',       4, 5),
  ('Remark',            'Setting',    'Setting', 'Remark',            'remark.svg',       5, 5),
  ('Coupon',            'Setting',    'Setting', 'Coupon',            'coupon.svg',       6, 5),
  ('Zone',              'Setting',    'Setting', 'Zone',              'zone.svg',         7, 5),
  ('Table',             'Setting',    'Setting', 'Table',             'table.svg',        8, 5),
  ('OrderType',         'Setting',    'Setting', 'OrderType',         'category.svg',     9, 5),
  ('PaymentType',       'Setting',    'Setting', 'PaymentType',       'payment.svg',     10, 5),
  ('Customer',          'Setting',    'Setting', 'Customer',          'customer.svg',    11, 5),
  ('SystemMenu',        'Setting',    'Setting', 'SystemMenu',        'system.svg',      12, 7),
  ('UserAccount',       'SystemMenu', 'System',  'UserAccount',       'user.svg',         1, 7),
  ('UserGroup',         'SystemMenu', 'System',  'UserGroup',         'group.svg',        2, 7),
  ('Printers',          'SystemMenu', 'System',  'Printers',          'printer.svg',      3, 7),
  ('OwnerInfo',         'SystemMenu', 'System',  'OwnerInfo',         'shop.svg',         4, 7),
  ('DocFormatMenu',     'SystemMenu', 'System',  'DocFormatMenu',     'document.svg',     5, 7),
  ('About',             'SystemMenu', 'System',  'About',             'about.svg',        6, 0),
  ('StockCard',         'Inventory',  'Stock',   'StockCard',         'stock.svg',        1, 5),
  ('StockAdjust',       'Inventory',  'Stock',   'StockAdjust',       'adjust.svg',       2, 5),
  ('StockTrans',        'Inventory',  'Stock',   'StockTrans',        'document.svg',     3, 5);

-- The owner's group has every right; the others a selection.
INSERT OR REPLACE INTO user_group_right (GroupCode, AppCode, Allowed)
  SELECT 'OWNER', AppCode, '1' FROM app_menu;
INSERT OR REPLACE INTO user_group_right (GroupCode, AppCode, Allowed)
  SELECT 'CASHIER', AppCode,
         CASE WHEN AppCode IN ('Order', 'POS', 'Receipt', 'ReceiptMan', 'ReportMenu', 'LedgerList',
                               'SettingMenu', 'SystemMenu', 'About') THEN '1' ELSE '0' END
  FROM app_menu;
INSERT OR REPLACE INTO user_group_right (GroupCode, AppCode, Allowed)
  SELECT 'WAITER', AppCode,
         CASE WHEN AppCode IN ('Order', 'SettingMenu', 'SystemMenu', 'About') THEN '1' ELSE '0' END
  FROM app_menu;

INSERT OR REPLACE INTO app_user (RecordID, UserID, UserName, PasswordHash, GroupCode, UserLevel, AccessOrder,
  AccessReceipt, CancelReceipt, UpdateIP, StartUp, ImageFileName, Status) VALUES
  (1, 'owner',   'สมชาย ใจดี Somchai Jaidee',     '', 'OWNER',   '9', 'Y', 'Y', 'Y', 'Y', '',      'owner.png',   'A'),
  (2, 'cashier', 'มาลี ศรีสุข Malee Srisuk',        '', 'CASHIER', '5', 'Y', 'Y', 'N', 'N', 'POS',   'cashier.png', 'A'),
  (3, 'waiter',  'อนันต์ รักงาน Anan Rakngan',     '', 'WAITER',  '1', 'Y', 'N', 'N', 'N', 'Order', 'waiter.png',  'A');

-- Zones and tables; table "POS" takes the counter sales.
INSERT OR REPLACE INTO dining_zone (RecordID, Description, Status, SortID) VALUES
  (1, 'ในร้าน Indoor', 'A', 1), (2, 'ระเบียง Terrace', 'A', 2), (3, 'สวน Garden', 'A', 3);

INSERT OR REPLACE INTO dining_table (RecordID, TableNo, Description, Status, SortID, IsPosDefault) VALUES
  (1, 'POS', 'หน้าร้าน Counter', 'A', 0, 'Y'),
  (2, 'T01', 'โต๊ะ 1 Table 1', 'A', 1, 'N'), (3, 'T02', 'โต๊ะ 2 Table 2', 'A', 2, 'N'),
  (4, 'T03', 'โต๊ะ 3 Table 3', 'A', 3, 'N'), (5, 'T04', 'โต๊ะ 4 Table 4', 'A', 4, 'N'),
  (6, 'T05', 'โต๊ะ 5 Table 5', 'A', 5, 'N'), (7, 'T06', 'โต๊ะ 6 Table 6', 'A', 6, 'N'),
  (8, 'B01', 'ระเบียง 1 Terrace 1', 'A', 7, 'N'), (9, 'B02', 'ระเบียง 2 Terrace 2', 'A', 8, 'N'),
  (10, 'G01', 'สวน 1 Garden 1', 'A', 9, 'N'), (11, 'G02', 'สวน 2 Garden 2', 'A', 10, 'N');

INSERT OR REPLACE INTO zone_table (ZoneID, TableID, SelectCheck)
  SELECT 1, RecordID, CASE WHEN TableNo LIKE 'T%' THEN '1' ELSE '0' END FROM dining_table WHERE TableNo <> 'POS';
INSERT OR REPLACE INTO zone_table (ZoneID, TableID, SelectCheck)
  SELECT 2, RecordID, CASE WHEN TableNo LIKE 'B%' THEN '1' ELSE '0' END FROM dining_table WHERE TableNo <> 'POS';
INSERT OR REPLACE INTO zone_table (ZoneID, TableID, SelectCheck)
  SELECT 3, RecordID, CASE WHEN TableNo LIKE 'G%' THEN '1' ELSE '0' END FROM dining_table WHERE TableNo <> 'POS';

-- Payment types: cash, card, PromptPay QR from an account id, a stored QR.
INSERT OR REPLACE INTO payment_type (RecordID, Status, Description, AccountID, Sender, AccountName, Remark, Type,
  SortID, QrCode, PaymentGateway) VALUES
  (1, 'A', 'เงินสด Cash', '', '', '', '', 'CS', 1, '', ''),
  (2, 'A', 'บัตรเครดิต Card', '', '', '', '', 'CR', 2, '', ''),
  (3, 'A', 'พร้อมเพย์ PromptPay', '0812345678', '', 'ครัวบ้านสวน', '', 'QR', 3, '', ''),
  (4, 'A', 'QR ร้าน Shop QR', '', '', 'ครัวบ้านสวน', '', 'QM', 4,
   '00020101021129370016A000000677010111011300668123456785802TH53037646304', '');

-- Printers: the receipt printer and two kitchen printers, all in the shared
-- pool, on the stand-in printer's loopback addresses.
INSERT OR REPLACE INTO printer (RecordID, DeviceID, Status, PrinterType, Type, PaperSize, PrintName,
  PrintAddress, Description, PrintOrder, PrintReceipt, AlarmBuzzer, DefaultPrinter, Brand, DateTime) VALUES
  (1, 'NETWORK', 'A', 'LAN', 'RECEIPT', '80', 'แคชเชียร์ Cashier', '127.0.0.2', 'port 9100', 'N', 'Y', 'N', 'Y',
   'ESC/POS', '2024-01-01 09:00:00'),
  (2, 'NETWORK', 'A', 'LAN', 'ORDER', '80', 'ครัวร้อน Hot kitchen', '127.0.0.3', 'port 9100', 'Y', 'N', 'Y', 'N',
   'ESC/POS', '2024-01-01 09:00:00'),
  (3, 'NETWORK', 'A', 'LAN', 'ORDER', '58', 'บาร์เครื่องดื่ม Drinks bar', '127.0.0.4', 'port 9100', 'Y', 'N', 'Y', 'N',
   'ESC/POS', '2024-01-01 09:00:00');
