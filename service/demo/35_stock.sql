-- Demo shop, stock: its service numbers the three stock adjustment types,
-- so a newcomer's adjustment is stored.
INSERT OR IGNORE INTO doc_type (DocType, Description) VALUES
  ('SIP', 'stock in (receipt)'), ('SIM', 'stock in (count)'), ('SDM', 'stock out (adjustment)');
