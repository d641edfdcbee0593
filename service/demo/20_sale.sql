-- Demo menu for the sale screen: product types, kitchen departments and the
-- types they make, option groups, products (some with choice levels, some
-- buffet), remarks, order types and customers.

INSERT OR REPLACE INTO product_type (RecordID, Status, Description, Flag, SortID) VALUES
  (1, 'A', 'อาหารจานเดียว Single dish', '', 1),
  (2, 'A', 'แกงและต้ม Curries and soups', '', 2),
  (3, 'A', 'สลัด Salads', '', 3),
  (4, 'A', 'ของหวาน Desserts', '', 4),
  (5, 'A', 'เครื่องดื่ม Drinks', '', 5),
  (6, 'A', 'บุฟเฟต์ Buffet', '', 6);

INSERT OR REPLACE INTO department (RecordID, Status, Description, SortID) VALUES
  (1, 'A', 'ครัวร้อน Hot kitchen', 1),
  (2, 'A', 'ครัวเย็น Cold kitchen', 2),
  (3, 'A', 'บาร์ Bar', 3);

INSERT OR REPLACE INTO department_product_type (DepartmentID, ProductTypeID, SelectCheck) VALUES
  (1, 1, '1'), (1, 2, '1'), (1, 3, '0'), (1, 4, '0'), (1, 5, '0'), (1, 6, '1'),
  (2, 1, '0'), (2, 2, '0'), (2, 3, '1'), (2, 4, '1'), (2, 5, '0'), (2, 6, '0'),
  (3, 1, '0'), (3, 2, '0'), (3, 3, '0'), (3, 4, '0'), (3, 5, '1'), (3, 6, '0');

INSERT OR REPLACE INTO option_group (RecordID, Status, OptionName) VALUES
  (1, 'A', 'เพิ่มเติม Extras'),
  (2, 'A', 'ความหวาน Sweetness');

INSERT OR REPLACE INTO option_item (ItemID, OptionID, Item, Description, Charge, Status) VALUES
  (1, 1, '1', 'ไข่ดาว Fried egg', '10', 'A'),
  (2, 1, '2', 'พิเศษ Extra portion', '20', 'A'),
  (3, 1, '3', 'ไม่เผ็ด Not spicy', '0', 'A'),
  (4, 2, '1', 'หวานน้อย Less sweet', '0', 'A'),
  (5, 2, '2', 'ไม่หวาน No sugar', '0', 'A');

INSERT OR REPLACE INTO product (RecordID, Status, ProductCode, BarCode, ProductName, ProductImageFile, ProductTypeID,
  ProductCost, RetailPrice, NetPrice, DiscountAble, Buffet, Stock, ChoiceStatus, OptionID, Favorites,
  ChoiceLevel1, ChoiceList1, ChoiceLevel2, ChoiceList2, UnitDisplay) VALUES
  (1, 'A', 'P0001', '8850001000011', 'ผัดไทยกุ้งสด Pad Thai', 'pad_thai.jpg', '1', '45', '120', '120', '1', 'N', 'Y', 'I', '1', '1', '', '', '', '', 'จาน'),
  (2, 'A', 'P0002', '8850001000028', 'ผัดกะเพรา Pad Kra Pao', 'pad_kra_pao.jpg', '1', '35', '80', '80', '1', 'N', 'Y', 'A', '1', '1',
      'เนื้อสัตว์ Meat', 'หมู Pork,ไก่ Chicken,กุ้ง Prawn', 'ขนาด Size', 'ธรรมดา Regular,พิเศษ Large', 'จาน'),
  (3, 'A', 'P0003', '8850001000035', 'ข้าวผัด Fried rice', 'khao_pad.jpg', '1', '30', '70', '70', '1', 'N', 'Y', 'A', '1', '0',
      'เนื้อสัตว์ Meat', 'หมู Pork,ปู Crab', '', '', 'จาน'),
  (4, 'A', 'P0004', '8850001000042', 'ต้มยำกุ้ง Tom Yum Goong', 'tom_yum.jpg', '2', '70', '180', '180', '1', 'N', 'N', 'I', '0', '1', '', '', '', '', 'ถ้วย'),
  (5, 'A', 'P0005', '8850001000059', 'แกงเขียวหวานไก่ Green curry', 'green_curry.jpg', '2', '50', '140', '140', '1', 'N', 'N', 'I', '0', '0', '', '', '', '', 'ถ้วย'),
  (6, 'A', 'P0006', '8850001000066', 'ส้มตำไทย Som Tam', 'som_tam.jpg', '3', '25', '60', '60', '1', 'N', 'N', 'I', '0', '0', '', '', '', '', 'จาน'),
  (7, 'A', 'P0007', '8850001000073', 'ข้าวเหนียวมะม่วง Mango sticky rice', 'mango_sticky_rice.jpg', '4', '40', '90', '90', '0', 'N', 'Y', 'I', '0', '0', '', '', '', '', 'จาน'),
  (8, 'A', 'P0008', '8850001000080', 'ชาไทยเย็น Thai iced tea', 'thai_iced_tea.jpg', '5', '15', '55', '55', '1', 'N', 'Y', 'A', '2', '1',
      'ขนาด Size', 'แก้วเล็ก Small,แก้วใหญ่ Large', '', '', 'แก้ว'),
  (9, 'A', 'P0009', '8850001000097', 'น้ำมะพร้าว Coconut water', 'coconut_water.jpg', '5', '20', '50', '50', '1', 'N', 'Y', 'I', '0', '0', '', '', '', '', 'ลูก'),
  (10, 'A', 'P0010', '', 'บุฟเฟต์ผู้ใหญ่ Buffet adult', '', '6', '150', '399', '399', '0', 'Y', 'N', 'I', '0', '0', '', '', '', '', 'ท่าน'),
  (11, 'A', 'P0011', '', 'บุฟเฟต์เด็ก Buffet child', '', '6', '80', '199', '199', '0', 'Y', 'N', 'I', '0', '0', '', '', '', '', 'ท่าน'),
  (12, 'A', 'P0012', '', 'เติมหมูบุฟเฟต์ Buffet pork refill', '', '6', '10', '0', '0', '0', 'Y', 'N', 'I', '0', '0', '', '', '', '', 'จาน');

-- Choice rows: Item is the sellable variant (the product id for the first
-- row, then id + "-001" ...).
INSERT OR REPLACE INTO product_choice (RecordID, ProductID, Status, Item, OptionID, ChoiceName1, ChoiceValue1,
  ChoiceName2, ChoiceValue2, Cost, Price, BarCode) VALUES
  (1, '2', 'A', '2', '1', 'เนื้อสัตว์ Meat', 'หมู Pork', 'ขนาด Size', 'ธรรมดา Regular', '35', '80', ''),
  (2, '2', 'A', '2-001', '1', 'เนื้อสัตว์ Meat', 'หมู Pork', 'ขนาด Size', 'พิเศษ Large', '45', '100', ''),
  (3, '2', 'A', '2-002', '1', 'เนื้อสัตว์ Meat', 'ไก่ Chicken', 'ขนาด Size', 'ธรรมดา Regular', '35', '80', ''),
  (4, '2', 'A', '2-003', '1', 'เนื้อสัตว์ Meat', 'กุ้ง Prawn', 'ขนาด Size', 'ธรรมดา Regular', '55', '120', ''),
  (5, '3', 'A', '3', '1', 'เนื้อสัตว์ Meat', 'หมู Pork', '', '', '30', '70', ''),
  (6, '3', 'A', '3-001', '1', 'เนื้อสัตว์ Meat', 'ปู Crab', '', '', '50', '110', ''),
  (7, '8', 'A', '8', '2', 'ขนาด Size', 'แก้วเล็ก Small', '', '', '15', '55', '8850001000080'),
  (8, '8', 'A', '8-001', '2', 'ขนาด Size', 'แก้วใหญ่ Large', '', '', '20', '70', '8850001000103');

INSERT OR REPLACE INTO stock_onhand (ProductID, ProductItem, Qty) VALUES
  ('1', '1', 50), ('2', '2', 40), ('2', '2-001', 20), ('2', '2-002', 40), ('2', '2-003', 15),
  ('3', '3', 30), ('3', '3-001', 10), ('7', '7', 12), ('8', '8', 60), ('8', '8-001', 60), ('9', '9', 24);

INSERT OR REPLACE INTO remark (RecordID, Status, Description, SortID) VALUES
  (1, 'A', 'ไม่ใส่ผัก No vegetables', 1),
  (2, 'A', 'เผ็ดน้อย Mild', 2),
  (3, 'A', 'เผ็ดมาก Extra hot', 3),
  (4, 'A', 'แยกน้ำ Sauce on the side', 4),
  (5, 'A', 'ใส่กล่อง Take-away box', 5);

INSERT OR REPLACE INTO order_type (RecordID, Status, Description, SortID) VALUES
  (1, 'A', 'ทานที่ร้าน Dine in', 1),
  (2, 'A', 'กลับบ้าน Take away', 2),
  (3, 'A', 'เดลิเวอรี Delivery', 3);

INSERT OR REPLACE INTO customer (RecordID, Status, RecordType, CustomerCode, CustomerName, Address, Phone,
  CustomerType, DiscountType, DiscountPercent, CreditTerm, Remark, IsDefault) VALUES
  (1, 'A', 'C', 'C0000', 'ลูกค้าทั่วไป Walk-in customer', '', '', 'G', 'N', '0', '0', '', 'Y'),
  (2, 'A', 'C', 'C0001', 'คุณสมชาย ใจดี Somchai Jaidee', '12 ถนนสุขุมวิท กรุงเทพฯ', '0812223333', 'M', 'P', '10', '0', 'สมาชิก Member', 'N'),
  (3, 'A', 'C', 'C0002', 'บริษัท ตัวอย่าง จำกัด Example Co., Ltd.', '99 ถนนพระราม 4 กรุงเทพฯ', '026667777', 'B', 'P', '5', '30', '', 'N'),
  (4, 'I', 'C', 'C0003', 'ลูกค้าเก่า Former customer', '', '', 'G', 'N', '0', '0', '', 'N');
