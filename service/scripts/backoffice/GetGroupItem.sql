-- reply: list
-- One row per menu code with the group's flag ("0" where none is stored).
SELECT coalesce(r.Allowed, '0') AS flag, m.AppCode AS AuthenApp, m.AppTranSlate AS Translate,
       m.AppTranSlate AS AppTranSlate
  FROM app_menu m
  LEFT JOIN user_group_right r ON r.AppCode = m.AppCode AND r.GroupCode = :sUserGroup
 WHERE EXISTS (SELECT 1 FROM user_group WHERE GroupCode = :sUserGroup)
 ORDER BY m.MenuGroup, m.SortID, m.AppCode;
