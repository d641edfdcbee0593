-- reply: list
-- The screens a member of the group may open right after signing in.
SELECT r.Allowed AS flag, m.AppCode AS AuthenApp, m.AppTranSlate AS AppTranSlate
  FROM app_menu m
  JOIN user_group_right r ON r.AppCode = m.AppCode AND r.GroupCode = :sUserGroup
 WHERE r.Allowed = '1' AND m.Status = 'A'
 ORDER BY m.MenuGroup, m.SortID, m.AppCode;
