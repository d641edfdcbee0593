-- reply: list
-- Never the password hash.
SELECT u.Status, CAST(u.RecordID AS TEXT) AS MemberID, u.UserID AS Username, u.GroupCode AS AuthenCode,
       u.StartUp, u.ImageFileName, u.UpdateIP, u.AccessOrder, u.AccessReceipt, u.CancelReceipt,
       coalesce(r.Remark, '') AS Remark
  FROM app_user u
  LEFT JOIN bo_user_remark r ON r.RecordID = u.RecordID
 ORDER BY u.RecordID;
