-- reply: none
-- Only a known group and a known menu code; any flag but "1" is stored as "0".
INSERT INTO user_group_right (GroupCode, AppCode, Allowed)
SELECT g.GroupCode, m.AppCode, CASE WHEN :sFlag = '1' THEN '1' ELSE '0' END
  FROM user_group g, app_menu m
 WHERE g.GroupCode = :sUserGroup AND m.AppCode = :sAuthenApp
ON CONFLICT (GroupCode, AppCode) DO UPDATE SET Allowed = excluded.Allowed;
