-- Demo shop, back office: reference codes, printer and their layouts.

INSERT OR REPLACE INTO refer_codes (ReferType, ReferCode, ReferDesc, ReferDescThai, Value1, SortID) VALUES
  ('TaxSy', 'N', 'NoTax', 'ไม่มีภาษี', '', 1),
  ('TaxSy', 'I', 'TaxIncluded', 'รวมภาษี', '', 2),
  ('TaxSy', 'E', 'TaxExcluded', 'แยกภาษี', '', 3),
  ('DateFormat', '1', 'dd/MM/yyyy', 'วว/ดด/ปปปป', 'dd/MM/yyyy', 1),
  ('DateFormat', '2', 'yyyy-MM-dd', 'ปปปป-ดด-วว', 'yyyy-MM-dd', 2),
  ('DateFormat', '3', 'dd MMM yyyy', 'วว ดดด ปปปป', 'dd MMM yyyy', 3),
  ('LedgerUpdate', '0', 'CashIn', 'เงินเข้า', '+', 1),
  ('LedgerUpdate', '1', 'CashOut', 'เงินออก', '-', 2),
  ('LedgerUpdate', '2', 'Sale', 'ยอดขาย', '+', 3),
  ('PaymentType', 'CS', 'Cash', 'เงินสด', '', 1),
  ('PaymentType', 'CR', 'CreditCard', 'บัตรเครดิต', '', 2),
  ('PaymentType', 'QR', 'PromptPay', 'พร้อมเพย์', '', 3),
  ('PaymentType', 'QM', 'QrCode', 'คิวอาร์โค้ด', '', 4),
  ('PaymentType', 'AP', 'OnlinePayment', 'ชำระออนไลน์', '', 5),
  ('PaymentType', 'OT', 'Other', 'อื่นๆ', '', 6),
  ('PrinterType', '1', 'Bluetooth', 'บลูทูธ', '', 1),
  ('PrinterType', '2', 'USB', 'ยูเอสบี', '', 2),
  ('PrinterType', '3', 'LAN', 'เครือข่าย (IP)', '', 3),
  ('PrinterType', '4', 'Bluetooth MAC', 'บลูทูธ (MAC)', '', 4),
  ('PrinterTypeNetwork', '3', 'LAN', 'เครือข่าย (IP)', '', 1);

INSERT OR REPLACE INTO printer_brands
  (RecordID, Description, DriverID, DeviceType, I_ShareNetwork, I_USB, I_BlueTooth, I_Ethernet, I_WIFI, I_Width, SortID) VALUES
  ('1', 'ESC/POS 80 mm', '001', 'PRINTER', 'Y', 'Y', 'N', 'Y', 'N', '80', 1),
  ('2', 'ESC/POS 58 mm', '001', 'PRINTER', 'Y', 'Y', 'Y', 'Y', 'Y', '58', 2),
  ('3', 'Bluetooth mini 58 mm', '002', 'PRINTER', 'N', 'N', 'Y', 'N', 'N', '58', 3);

INSERT OR REPLACE INTO printer
  (RecordID, DeviceID, Status, PrinterType, Type, PaperSize, PrintName, PrintAddress, Description,
   Brand, BrandID, DriverID, PrintOrder, PrintReceipt, AlarmBuzzer, DefaultPrinter) VALUES
  (1, 'NETWORK', 'A', '3', 'RECEIPT', '80', 'เครื่องพิมพ์ใบเสร็จ', '127.0.0.2', 'Counter', 'ESC/POS 80 mm', '1', '001', 'N', 'Y', 'N', 'Y'),
  (2, 'NETWORK', 'A', '3', 'ORDER', '80', 'ครัวร้อน', '127.0.0.3', 'Hot kitchen', 'ESC/POS 80 mm', '1', '001', 'Y', 'N', 'Y', ''),
  (3, 'NETWORK', 'A', '3', 'ORDER', '58', 'บาร์เครื่องดื่ม', '127.0.0.4', 'Drinks bar', 'ESC/POS 58 mm', '2', '001', 'Y', 'N', 'Y', '');

-- Kitchen tickets: the hot-kitchen printer serves the hot and cold kitchens,
-- the bar printer the bar; every printer gets a link row per department.
INSERT OR REPLACE INTO printer_departments (PrinterID, DepartmentID, DeviceID, SelectCheck)
SELECT CAST(p.RecordID AS TEXT), CAST(d.RecordID AS TEXT), 'NETWORK',
       CASE WHEN (p.RecordID = 2 AND d.RecordID IN (1, 2)) OR (p.RecordID = 3 AND d.RecordID = 3) THEN '1' ELSE '0' END
  FROM printer p, department d
 WHERE p.RecordID IN (2, 3);

INSERT OR REPLACE INTO bo_record_counters (RecordType, LastID) VALUES ('PrinterID', 3);

-- Receipts (table and counter sale) and check lists, both paper widths.
WITH kinds (kind, title, title2, footer, drawer, auto) AS (VALUES
    ('RECEIPT', 'ใบเสร็จรับเงิน', 'RECEIPT', 'ขอบคุณที่ใช้บริการ', '1', 'Y'),
    ('POS', 'ใบเสร็จรับเงิน/ขายหน้าร้าน', 'CASH SALE', 'ขอบคุณที่ใช้บริการ', '1', 'Y'),
    ('CHECK', 'ใบตรวจรายการ', 'CHECK LIST', 'กรุณาตรวจสอบรายการก่อนชำระเงิน', '0', 'Y')),
  widths (w) AS (VALUES ('58'), ('80'))
INSERT OR REPLACE INTO bill_formats
  (DocType, LogoPrint, OwnerNamePrint, OwnerName, OwnerNameSize, AddressPrint, Address, Address2, Address3, AddressSize,
   PhoneTextPrint, PhoneText, PhoneTextSize, ZipCodeTextPrint, ZipCodeText, ZipCodeTextSize,
   ReceiptTextPrint, ReceiptText, ReceiptText2, ReceiptText3, ReceiptTextSize,
   ReceiptNoTextPrint, ReceiptNoText, ReceiptNoTextSize, DateTextPrint, DateText, DateTextSize,
   CashierTextPrint, CashierText, CashierTextSize, SerialNoTextPrint, SerialNoText, SerialNoTextSize,
   CustomerPrint, CustomerSize, NotePrint, NoteText, NoteSize, TableNoTextPrint, TableNoText, TableNoTextSize,
   TotalAmountText, DiscountText, AmountText, ChargeText, TaxText, GrandTotalAmountText, ReceiptAmountText,
   ChangeAmountText, PayWithCreditText, PayWithOtherText,
   FooterTextPrint, FooterText, FooterText2, FooterText3, FooterTextSize,
   AlarmBuzzer, OpenDrawer, QrCodePrint, QrCodeLink, Qty1NotPrint, PrintReceiptAuto)
-- Labels end in a space: the printout puts the value right after them; table
-- names already say where they are (โต๊ะ 1, ระเบียง 2), so the table label is empty.
SELECT kind || w, '0', '1', 'ครัวบ้านสวน Baan Suan Kitchen', CASE w WHEN '58' THEN 'M' ELSE 'L' END,
       '1', '88/8 ถนนนิมมานเหมินท์', 'ตำบลสุเทพ อำเภอเมือง', 'เชียงใหม่ 50200', 'S',
       '1', 'โทร. 053-000-888', 'S', '0', '50200', 'S',
       '1', title, title2, '', 'M',
       '1', 'เลขที่ ', 'S', '1', 'วันที่ ', 'S',
       '1', 'พนักงาน ', 'S', '0', 'POS ID ', 'S',
       '1', 'S', '0', 'หมายเหตุ ', 'S', '1', '', 'M',
       'รวม', 'ส่วนลด', 'ยอดหลังส่วนลด', 'ค่าบริการ', 'ภาษีมูลค่าเพิ่ม', 'ยอดสุทธิ', 'รับเงิน',
       'เงินทอน', 'ชำระด้วยบัตร', 'ชำระด้วยวิธีอื่น',
       '1', footer, 'Thank you', '', 'S',
       '1', drawer, CASE kind WHEN 'CHECK' THEN '1' ELSE '0' END, '', '0', auto
  FROM kinds, widths;

INSERT OR REPLACE INTO order_formats
  (DocType, TraderID, LogoPrint, OwnerNamePrint, OwnerNameSize, OrderText, OrderTextSize, OrderNoText, OrderNoSize,
   DateText, DateTextSize, DepartmentText, DepartmentTextSize, UserText, UserTextSize,
   DeviceIDPrint, DeviceIDText, DeviceIDTextSize, CustomerTextPrint, CustomerTextSize,
   TableNoText, TableNoTextSize, OrderTypeTextSize, TotalText, TotalTextSize, MainTextSize,
   SeparateItem, ItemTextSize, Print2Lang)
SELECT 'ORDER' || w, '', '0', '1', 'S', 'ใบสั่งอาหาร', CASE w WHEN '58' THEN 'M' ELSE 'L' END, 'เลขที่ ', 'M',
       'วันที่ ', 'S', 'แผนก ', 'M', 'พนักงาน ', 'S',
       '0', 'เครื่อง ', 'S', '1', 'S',
       '', 'L', 'M', 'รวม', 'M', 'S',
       '0', CASE w WHEN '58' THEN 'M' ELSE 'L' END, '0'
  FROM (SELECT '58' AS w UNION ALL SELECT '80');

-- Printers stored without a time of change get the seeding time.
UPDATE printer SET DateTime = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE DateTime = '';

-- Six weeks of past sales so that the reports have something to show: every
-- day some table receipts and counter sales of the demo menu, paid in cash,
-- by card or by PromptPay. Days and lines are made with recursive CTEs; the
-- amounts follow a fixed pattern so every seeding gives the same figures.
CREATE TEMP TABLE demo_menu AS
  SELECT row_number() OVER (ORDER BY RecordID) - 1 AS idx, RecordID, ProductName,
         CAST(RetailPrice AS REAL) AS Price, CAST(ProductCost AS REAL) AS Cost, DiscountAble
    FROM product
   WHERE Status = 'A' AND CAST(RetailPrice AS REAL) > 0 AND RecordID NOT IN (SELECT RecordID FROM bo_coupon);

CREATE TEMP TABLE demo_tables AS
  SELECT row_number() OVER (ORDER BY SortID, RecordID) - 1 AS idx, TableNo
    FROM dining_table WHERE IsPosDefault <> 'Y' AND Status = 'A';
CREATE TEMP TABLE demo_types AS
  SELECT row_number() OVER (ORDER BY SortID, RecordID) - 1 AS idx, CAST(RecordID AS TEXT) AS OrderType
    FROM order_type WHERE Status = 'A';

CREATE TEMP TABLE demo_bill AS
  WITH RECURSIVE days(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM days WHERE n < 42),
  bills(n, k) AS (SELECT n, 1 FROM days UNION ALL SELECT n, k + 1 FROM bills WHERE k < 5 + (n * 7) % 6)
  SELECT n, k,
         CASE WHEN k % 3 = 0 THEN 'POS' ELSE 'RECEIPT' END AS UpdateType,
         'D' || substr(strftime('%Y%m%d', 'now', 'localtime', '-' || n || ' days'), 3) || printf('%03d', k) AS DocNo,
         strftime('%Y-%m-%d', 'now', 'localtime', '-' || n || ' days')
           || printf(' %02d:%02d:00', 11 + (k * 3 + n) % 10, (n * 7 + k * 13) % 60) AS DocDate,
         CASE WHEN k % 3 = 0 THEN 'POS'
              ELSE coalesce((SELECT TableNo FROM demo_tables
                              WHERE idx = (n + k) % max(1, (SELECT count(*) FROM demo_tables))), '') END AS TableNo,
         coalesce((SELECT OrderType FROM demo_types
                    WHERE idx = k % max(1, (SELECT count(*) FROM demo_types))), '') AS OrderType,
         CASE (n + k) % 4 WHEN 0 THEN 'CR' WHEN 1 THEN 'QR' ELSE 'CS' END AS PayType
    FROM bills
   WHERE EXISTS (SELECT 1 FROM demo_menu);

WITH RECURSIVE lines(n, k, i) AS (
  SELECT n, k, 1 FROM demo_bill
  UNION ALL SELECT n, k, i + 1 FROM lines WHERE i < 1 + (n + k) % 4)
INSERT OR IGNORE INTO bill_detail (UpdateType, DocNo, ItemNo, Status, ProductCode, Item, ProductName, Qty,
                                   UnitCost, UnitPrice, DiscountAble, Buffet, Stock, OptionID)
SELECT b.UpdateType, b.DocNo, l.i, 'A', CAST(m.RecordID AS TEXT), CAST(m.RecordID AS TEXT), m.ProductName,
       CAST(1 + (l.n + l.i) % 3 AS TEXT), printf('%.2f', m.Cost), printf('%.2f', m.Price), m.DiscountAble, 'N', 'N', '0'
  FROM lines l
  JOIN demo_bill b ON b.n = l.n AND b.k = l.k
  JOIN demo_menu m ON m.idx = (l.n * 5 + l.k * 3 + l.i * 7) % (SELECT count(*) FROM demo_menu);

INSERT OR IGNORE INTO bill_header (DocNo, Status, UpdateType, DocDate, OrderType, TableNo, UserID, DeviceID,
                                   Date, Time, ProductAmount, AllowDiscountAmount, TotalAfterDiscount, TaxType,
                                   TaxRate, TaxAmount, GrandTotalAmount, ReceiveAmount, ChangeAmount, PaymentType,
                                   CashAmount, CreditAmount, QrAmount, ProductAmountAfterServiceCharge, Print)
SELECT b.DocNo, 'A', b.UpdateType, b.DocDate, b.OrderType, b.TableNo, 'cashier', 'DEMO0001',
       substr(b.DocDate, 1, 10), substr(b.DocDate, 12), t.total, t.total, t.total, 'N', '0', '0', t.total,
       t.total, '0.00',
       coalesce((SELECT CAST(RecordID AS TEXT) FROM payment_type WHERE Type = b.PayType ORDER BY SortID LIMIT 1), ''),
       CASE b.PayType WHEN 'CS' THEN t.total ELSE '0' END,
       CASE b.PayType WHEN 'CR' THEN t.total ELSE '0' END,
       CASE b.PayType WHEN 'QR' THEN t.total ELSE '0' END, t.total, 'Y'
  FROM demo_bill b
  JOIN (SELECT DocNo, UpdateType, printf('%.2f', sum(CAST(Qty AS REAL) * CAST(UnitPrice AS REAL))) AS total
          FROM bill_detail GROUP BY DocNo, UpdateType) t
    ON t.DocNo = b.DocNo AND t.UpdateType = b.UpdateType;

INSERT OR IGNORE INTO bill_payment (UpdateType, DocNo, ItemNo, Status, PayType, Description, PayAmount, ReferNo)
SELECT h.UpdateType, h.DocNo, 1, 'A', b.PayType,
       coalesce((SELECT Description FROM payment_type WHERE Type = b.PayType ORDER BY SortID LIMIT 1), b.PayType),
       h.GrandTotalAmount, ''
  FROM bill_header h JOIN demo_bill b ON b.DocNo = h.DocNo;

-- The stored per-day totals that the monthly and yearly reports read.
INSERT OR REPLACE INTO daily_sale_accu (SaleDate, SaleCents, CostCents)
SELECT substr(h.DocDate, 1, 10),
       sum(CAST(round(CAST(h.GrandTotalAmount AS REAL) * 100) AS INTEGER)),
       sum((SELECT CAST(round(sum(CAST(d.Qty AS REAL) * CAST(d.UnitCost AS REAL)) * 100) AS INTEGER)
              FROM bill_detail d WHERE d.DocNo = h.DocNo AND d.UpdateType = h.UpdateType))
  FROM bill_header h
 WHERE h.Status = 'A' AND h.UpdateType IN ('POS', 'RECEIPT')
 GROUP BY substr(h.DocDate, 1, 10);

DROP TABLE temp.demo_bill;
DROP TABLE temp.demo_menu;
DROP TABLE temp.demo_tables;
DROP TABLE temp.demo_types;
