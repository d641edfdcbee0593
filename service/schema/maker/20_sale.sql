-- The maker's account and payment records: shops' merchant records with the
-- payment gateway, payments tied to receipts, the bank and provider lists,
-- the shops of each owner's devices, and the stand-in gateway's links.
-- Merchant credentials are never stored here: the stand-in gateway's key is
-- a setting of the service (BRONTEL_GATEWAY_APIKEY).

CREATE TABLE IF NOT EXISTS merchant_info (
  cloudID TEXT NOT NULL,
  provider TEXT NOT NULL,
  merchantID TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'A',
  registerDate TEXT NOT NULL DEFAULT '',
  merchantName TEXT NOT NULL DEFAULT '',
  contactPerson TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '',
  networkSite TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (cloudID, provider, merchantID)
);

-- Payment reference numbers handed out per merchant.
CREATE TABLE IF NOT EXISTS payment_reference (
  referenceNo INTEGER PRIMARY KEY AUTOINCREMENT,
  merchantID TEXT NOT NULL,
  createdAt TEXT NOT NULL DEFAULT ''
);

-- A gateway payment tied to its receipt; RecordStatus "A" paid through the
-- gateway, "I" through the other service.
CREATE TABLE IF NOT EXISTS payment_receipt (
  CloudID TEXT NOT NULL,
  ReceiptNo TEXT NOT NULL,
  ReferenceNo TEXT NOT NULL,
  RecordStatus TEXT NOT NULL DEFAULT '',
  Amount TEXT NOT NULL DEFAULT '',
  UpdatedAt TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (CloudID, ReceiptNo, ReferenceNo)
);

CREATE TABLE IF NOT EXISTS bank_master (
  id TEXT PRIMARY KEY,
  sender TEXT NOT NULL DEFAULT '',
  image TEXT NOT NULL DEFAULT '',
  name_th TEXT NOT NULL DEFAULT '',
  name_en TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS payment_provider (
  provider TEXT PRIMARY KEY,
  description_th TEXT NOT NULL DEFAULT '',
  description_en TEXT NOT NULL DEFAULT '',
  image TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0
);

-- The shop databases an owner reaches from a device (IMEI = device id),
-- grouped by the cloud identifier the device signed in with.
CREATE TABLE IF NOT EXISTS cloud_list (
  ownerCloud TEXT NOT NULL,
  ri_database TEXT NOT NULL,
  ri_name TEXT NOT NULL DEFAULT '',
  rg_remark TEXT NOT NULL DEFAULT '',
  SortID INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (ownerCloud, ri_database)
);

-- Payment links created by the stand-in gateway.
CREATE TABLE IF NOT EXISTS payment_link (
  RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
  merchant TEXT NOT NULL DEFAULT '',
  payValue TEXT NOT NULL DEFAULT '',
  orderDetail TEXT NOT NULL DEFAULT '',
  expireDate TEXT NOT NULL DEFAULT '',
  userEMail TEXT NOT NULL DEFAULT '',
  userTelNo TEXT NOT NULL DEFAULT '',
  returnURL TEXT NOT NULL DEFAULT '',
  refNo TEXT NOT NULL DEFAULT '',
  createdAt TEXT NOT NULL DEFAULT ''
);

-- Reference lists and the demo shop's merchant record.
INSERT OR IGNORE INTO bank_master (id, sender, image, name_th, name_en, SortID) VALUES
  ('002', 'BBL', 'bank_bbl.png', 'ธนาคารกรุงเทพ', 'Bangkok Bank', 1),
  ('004', 'KBANK', 'bank_kbank.png', 'ธนาคารกสิกรไทย', 'Kasikornbank', 2),
  ('006', 'KTB', 'bank_ktb.png', 'ธนาคารกรุงไทย', 'Krungthai Bank', 3),
  ('014', 'SCB', 'bank_scb.png', 'ธนาคารไทยพาณิชย์', 'Siam Commercial Bank', 4);
INSERT OR IGNORE INTO payment_provider (provider, description_th, description_en, image, SortID) VALUES
  ('PaySolution', 'เพย์โซลูชั่น', 'PaySolution', 'paysolution.png', 1),
  ('Velqua', 'เวลควา', 'Velqua', '', 2);
INSERT OR IGNORE INTO merchant_info (cloudID, provider, merchantID, status, registerDate, merchantName,
                                     contactPerson, email, phone, networkSite) VALUES
  ('kq47208', 'PaySolution', 'M0001', 'A', '2026-01-05', 'Brontel Demo Kitchen', 'Demo Owner',
   'owner@brontel.example', '0812345678', 'https://brontel.example');
INSERT OR IGNORE INTO cloud_list (ownerCloud, ri_database, ri_name, rg_remark, SortID) VALUES
  ('kq47208', 'kq47208', 'kq47208', 'Brontel Demo Kitchen', 1);
