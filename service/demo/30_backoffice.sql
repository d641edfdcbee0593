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
SELECT kind || w, '0', '1', 'ครัวบ้านสวน Brontel', CASE w WHEN '58' THEN 'M' ELSE 'L' END,
       '1', '99/9 ถนนสุขุมวิท', 'แขวงคลองเตย เขตคลองเตย', 'กรุงเทพฯ 10110', 'S',
       '1', 'โทร. 02-000-0000', 'S', '0', '10110', 'S',
       '1', title, title2, '', 'M',
       '1', 'เลขที่', 'S', '1', 'วันที่', 'S',
       '1', 'พนักงาน', 'S', '0', 'POS ID', 'S',
       '1', 'S', '0', 'หมายเหตุ', 'S', '1', 'โต๊ะ', 'M',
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
SELECT 'ORDER' || w, '', '0', '1', 'S', 'ใบสั่งอาหาร', CASE w WHEN '58' THEN 'M' ELSE 'L' END, 'เลขที่', 'M',
       'วันที่', 'S', 'แผนก', 'M', 'พนักงาน', 'S',
       '0', 'เครื่อง', 'S', '1', 'S',
       'โต๊ะ', 'L', 'M', 'รวม', 'M', 'S',
       '0', CASE w WHEN '58' THEN 'M' ELSE 'L' END, '0'
  FROM (SELECT '58' AS w UNION ALL SELECT '80');

-- Printers stored without a time of change get the seeding time.
UPDATE printer SET DateTime = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE DateTime = '';
