-- reply: none
-- The cart table is shared by all terminals and always exists; nothing to prepare.
SELECT 1;
