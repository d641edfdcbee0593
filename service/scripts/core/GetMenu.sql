-- reply: list
-- The entries of one menu list that the user's group may open and the user's
-- level reaches, in menu order.
SELECT m.AppGroup, m.AppCode, m.AppTranSlate, m.AppImage
FROM app_menu m
JOIN user_group_right r ON r.AppCode = m.AppCode AND r.GroupCode = :sUserGroup AND r.Allowed = '1'
JOIN user_group g ON g.GroupCode = r.GroupCode AND g.Status = 'A'
WHERE m.MenuGroup = :sMenuGroup
  AND m.Status = 'A'
  AND m.MinLevel <= CAST(:sUserLevel AS INTEGER)
ORDER BY m.SortID, m.AppCode;
