<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.Buffet">
        <source>Buffet</source>
        <translation>Buffet</translation>
    </message>
    <message id="app.CostPrice">
        <source>Cost</source>
        <translation>Cost</translation>
    </message>
    <message id="app.DiscountAble">
        <source>Discountable</source>
        <translation>Discountable</translation>
    </message>
    <message id="app.DoConfirm">
        <source>Do you want to save?</source>
        <translation>Do you want to save?</translation>
    </message>
    <message id="app.DownloadingImage">
        <source>Downloading the picture...</source>
        <translation>Downloading the picture...</translation>
    </message>
    <message id="app.FoodMenu">
        <source>Menu items</source>
        <translation>Menu items</translation>
    </message>
    <message id="app.FromCamera">
        <source>Take a photo</source>
        <translation>Take a photo</translation>
    </message>
    <message id="app.FromFiles">
        <source>From files</source>
        <translation>From files</translation>
    </message>
    <message id="app.FromFilesSubtitle">
        <source>JPG, PNG, HEIC, WEBP, GIF or BMP</source>
        <translation>JPG, PNG, HEIC, WEBP, GIF or BMP</translation>
    </message>
    <message id="app.FromGallery">
        <source>From the photo gallery</source>
        <translation>From the photo gallery</translation>
    </message>
    <message id="app.ImageSearchAddress">
        <source>Image search address</source>
        <translation>Image search address</translation>
    </message>
    <message id="app.ImageSearchNotAvailable">
        <source>Image search is not available on this device</source>
        <translation>Image search is not available on this device</translation>
    </message>
    <message id="app.ImageSearchNotSetUp">
        <source>Image search is not set up: enter its address in the picture source settings</source>
        <translation>Image search is not set up: enter its address in the picture source settings</translation>
    </message>
    <message id="app.ImageSourceAtLeastOne">
        <source>Choose at least one picture source</source>
        <translation>Choose at least one picture source</translation>
    </message>
    <message id="app.ImageSourceSettings">
        <source>Picture sources</source>
        <translation>Picture sources</translation>
    </message>
    <message id="app.List">
        <source>List</source>
        <translation>List</translation>
    </message>
    <message id="app.MinimumStock">
        <source>Minimum stock</source>
        <translation>Minimum stock</translation>
    </message>
    <message id="app.NoImageSelected">
        <source>No picture selected</source>
        <translation>No picture selected</translation>
    </message>
    <message id="app.OrderWithQrCode">
        <source>Order with QR code</source>
        <translation>Order with QR code</translation>
    </message>
    <message id="app.ProductCode">
        <source>Product code</source>
        <translation>Product code</translation>
    </message>
    <message id="app.ProductDetail">
        <source>Product details</source>
        <translation>Product details</translation>
    </message>
    <message id="app.ProductName">
        <source>Product name</source>
        <translation>Product name</translation>
    </message>
    <message id="app.RankSalesItems">
        <source>Rank in best sellers</source>
        <translation>Rank in best sellers</translation>
    </message>
    <message id="app.RetailPrice">
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message id="app.SearchFromGoogle">
        <source>Search the web</source>
        <translation>Search the web</translation>
    </message>
    <message id="app.SearchGoogleImageHint">
        <source>Search for pictures</source>
        <translation>Search for pictures</translation>
    </message>
    <message id="app.SelectImageSource">
        <source>Choose a picture source</source>
        <translation>Choose a picture source</translation>
    </message>
    <message id="app.ShowAll">
        <source>Show all</source>
        <translation>Show all</translation>
    </message>
    <message id="app.TapCheckToSelect">
        <source>Tap a picture, then tap Use selected picture</source>
        <translation>Tap a picture, then tap Use selected picture</translation>
    </message>
    <message id="app.Uploading">
        <source>Uploading...</source>
        <translation>Uploading...</translation>
    </message>
    <message id="app.UseSelectedImage">
        <source>Use selected picture</source>
        <translation>Use selected picture</translation>
    </message>
    <message id="error.FailedToUploadImage">
        <source>The picture could not be uploaded</source>
        <translation>The picture could not be uploaded</translation>
    </message>
    <message id="msg.CanNotBeEmpty">
        <source>Cannot be empty</source>
        <translation>Cannot be empty</translation>
    </message>
    <message id="msg.InvalidCommaLastFormat">
        <source>Separate values with single commas, with no comma at the start or end</source>
        <translation>Separate values with single commas, with no comma at the start or end</translation>
    </message>
    <message id="catalogue.TypesNotRead">
        <source>The product types could not be read.</source>
        <translation>The product types could not be read.</translation>
    </message>
    <message id="catalogue.OptionGroupsNotRead">
        <source>The option groups could not be read.</source>
        <translation>The option groups could not be read.</translation>
    </message>
    <message id="catalogue.OptionItemsNotRead">
        <source>The option's items could not be read.</source>
        <translation>The option's items could not be read.</translation>
    </message>
    <message id="catalogue.ChoicesNotRead">
        <source>The product's choices could not be read.</source>
        <translation>The product's choices could not be read.</translation>
    </message>
    <message id="catalogue.NotSavedUnread">
        <source>Not saved: %1 Read it again first, then save.</source>
        <translation>Not saved: %1 Read it again first, then save.</translation>
    </message>
</context>
</TS>
