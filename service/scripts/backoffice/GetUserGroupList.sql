-- reply: list
SELECT Status, GroupCode AS AuthenCode, Description AS AuthenDesc, SortID,
       '' AS Translate
  FROM user_group
 ORDER BY SortID, GroupCode;
