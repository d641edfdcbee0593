-- The group a new user account starts in: staff who take orders and sell.
INSERT OR IGNORE INTO user_group (GroupCode, Description, Status, SortID) VALUES
  ('A800', 'พนักงาน Staff', 'A', 4);
INSERT OR IGNORE INTO user_group_right (GroupCode, AppCode, Allowed)
  SELECT 'A800', AppCode,
         CASE WHEN AppCode IN ('Order', 'POS', 'Receipt', 'SettingMenu', 'SystemMenu', 'About') THEN '1' ELSE '0' END
  FROM app_menu;
