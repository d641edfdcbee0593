-- reply: none
-- The shop record's fax number, saved beside the rest of the record.
UPDATE owner SET Fax = :sFax WHERE OwnerID = '1' AND :sOwnerID = '1';
