-- reply: list
-- The product dialog's choice of group: "no option group" first, then the active groups.
SELECT 'A' AS Status, '0' AS RecordID, '-' AS OptionName
UNION ALL
SELECT Status, CAST(RecordID AS TEXT), OptionName FROM option_group WHERE Status = 'A';
