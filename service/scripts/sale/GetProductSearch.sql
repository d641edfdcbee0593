-- reply: list
-- Active products of a type ("ALL", "FAVORITES", "DISCOUNT" or a type's
-- description) whose name, code or bar code holds the search text.
SELECT CAST(p.RecordID AS TEXT) AS RecordID, p.ProductCode, p.ProductName, p.ProductImageFile,
       p.ProductTypeID, COALESCE(t.Description, '') AS ProductTypeName,
       p.RetailPrice AS Price, p.ProductCost AS Cost, p.Stock, p.DiscountAble,
       p.ChoiceLevel1, p.ChoiceLevel2, p.ChoiceLevel3, p.OptionID, p.Remark, p.Favorites,
       p.BarCode, p.Buffet,
       '' AS OptionName1, '' AS OptionValue1,
       '' AS OptionName2, '' AS OptionValue2,
       '' AS OptionName3, '' AS OptionValue3,
       '' AS OptionName4, '' AS OptionValue4,
       '' AS OptionName5, '' AS OptionValue5,
       '' AS OptionName6, '' AS OptionValue6
  FROM product p LEFT JOIN product_type t ON CAST(t.RecordID AS TEXT) = p.ProductTypeID
 WHERE p.Status = 'A'
   AND (:sProductTypeDesc = 'ALL'
        OR (:sProductTypeDesc = 'FAVORITES' AND p.Favorites = '1')
        OR (:sProductTypeDesc = 'DISCOUNT' AND p.DiscountAble = '1')
        OR t.Description = :sProductTypeDesc)
   AND (:sSearch = '' OR instr(lower(p.ProductName), lower(:sSearch)) > 0
        OR instr(lower(p.ProductCode), lower(:sSearch)) > 0 OR p.BarCode = :sSearch)
 ORDER BY COALESCE(t.SortID, 0), p.ProductName, p.RecordID;
