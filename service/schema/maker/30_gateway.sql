-- The stand-in gateway's payment pages: one per link, found by an
-- unguessable token that the link reply hands out as its orderDetail. The
-- page's Pay and Fail buttons set the status, which the page then shows.
CREATE TABLE IF NOT EXISTS payment_page (
  token TEXT PRIMARY KEY,
  merchant TEXT NOT NULL DEFAULT '',
  refNo TEXT NOT NULL DEFAULT '',
  payValue TEXT NOT NULL DEFAULT '',
  returnURL TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'PENDING',
  createdAt TEXT NOT NULL DEFAULT '',
  updatedAt TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS payment_page_ref ON payment_page (merchant, refNo);
-- When a page stops taking payment ("yyyy-MM-dd HH:mm:ss", local time; "" never).
ALTER TABLE payment_page ADD COLUMN expireAt TEXT NOT NULL DEFAULT '';
