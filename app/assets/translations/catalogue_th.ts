<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.Buffet">
        <source>Buffet</source>
        <translation>บุฟเฟต์</translation>
    </message>
    <message id="app.CostPrice">
        <source>Cost</source>
        <translation>ราคาทุน</translation>
    </message>
    <message id="app.DiscountAble">
        <source>Discountable</source>
        <translation>ลดราคาได้</translation>
    </message>
    <message id="app.DoConfirm">
        <source>Do you want to save?</source>
        <translation>ต้องการบันทึกข้อมูลหรือไม่</translation>
    </message>
    <message id="app.DownloadingImage">
        <source>Downloading the picture...</source>
        <translation>กำลังดาวน์โหลดรูปภาพ...</translation>
    </message>
    <message id="app.FoodMenu">
        <source>Menu items</source>
        <translation>รายการอาหาร</translation>
    </message>
    <message id="app.FromCamera">
        <source>Take a photo</source>
        <translation>ถ่ายรูป</translation>
    </message>
    <message id="app.FromFiles">
        <source>From files</source>
        <translation>จากไฟล์</translation>
    </message>
    <message id="app.FromFilesSubtitle">
        <source>JPG, PNG, HEIC, WEBP, GIF or BMP</source>
        <translation>ไฟล์ JPG, PNG, HEIC, WEBP, GIF หรือ BMP</translation>
    </message>
    <message id="app.FromGallery">
        <source>From the photo gallery</source>
        <translation>จากคลังรูปภาพ</translation>
    </message>
    <message id="app.ImageSearchAddress">
        <source>Image search address</source>
        <translation>ที่อยู่บริการค้นหารูปภาพ</translation>
    </message>
    <message id="app.ImageSearchNotAvailable">
        <source>Image search is not available on this device</source>
        <translation>อุปกรณ์นี้ไม่รองรับการค้นหารูปภาพ</translation>
    </message>
    <message id="app.ImageSearchNotSetUp">
        <source>Image search is not set up: enter its address in the picture source settings</source>
        <translation>ยังไม่ได้ตั้งค่าการค้นหารูปภาพ กรุณาใส่ที่อยู่ในการตั้งค่าแหล่งรูปภาพ</translation>
    </message>
    <message id="app.ImageSourceAtLeastOne">
        <source>Choose at least one picture source</source>
        <translation>กรุณาเลือกแหล่งรูปภาพอย่างน้อยหนึ่งแหล่ง</translation>
    </message>
    <message id="app.ImageSourceSettings">
        <source>Picture sources</source>
        <translation>ตั้งค่าแหล่งรูปภาพ</translation>
    </message>
    <message id="app.List">
        <source>List</source>
        <translation>รายการ</translation>
    </message>
    <message id="app.MinimumStock">
        <source>Minimum stock</source>
        <translation>สต็อกขั้นต่ำ</translation>
    </message>
    <message id="app.NoImageSelected">
        <source>No picture selected</source>
        <translation>ยังไม่ได้เลือกรูปภาพ</translation>
    </message>
    <message id="app.OrderWithQrCode">
        <source>Order with QR code</source>
        <translation>สั่งผ่าน QR Code</translation>
    </message>
    <message id="app.ProductCode">
        <source>Product code</source>
        <translation>รหัสสินค้า</translation>
    </message>
    <message id="app.ProductDetail">
        <source>Product details</source>
        <translation>รายละเอียดสินค้า</translation>
    </message>
    <message id="app.ProductName">
        <source>Product name</source>
        <translation>ชื่อสินค้า</translation>
    </message>
    <message id="app.RankSalesItems">
        <source>Rank in best sellers</source>
        <translation>จัดอันดับสินค้าขายดี</translation>
    </message>
    <message id="app.RetailPrice">
        <source>Price</source>
        <translation>ราคาขาย</translation>
    </message>
    <message id="app.SearchFromGoogle">
        <source>Search the web</source>
        <translation>ค้นหาจากเว็บ</translation>
    </message>
    <message id="app.SearchGoogleImageHint">
        <source>Search for pictures</source>
        <translation>ค้นหารูปภาพ</translation>
    </message>
    <message id="app.SelectImageSource">
        <source>Choose a picture source</source>
        <translation>เลือกแหล่งรูปภาพ</translation>
    </message>
    <message id="app.ShowAll">
        <source>Show all</source>
        <translation>แสดงทั้งหมด</translation>
    </message>
    <message id="app.TapCheckToSelect">
        <source>Tap a picture, then tap Use selected picture</source>
        <translation>แตะรูปภาพ แล้วแตะใช้รูปที่เลือก</translation>
    </message>
    <message id="app.Uploading">
        <source>Uploading...</source>
        <translation>กำลังอัปโหลด...</translation>
    </message>
    <message id="app.UseSelectedImage">
        <source>Use selected picture</source>
        <translation>ใช้รูปที่เลือก</translation>
    </message>
    <message id="error.FailedToUploadImage">
        <source>The picture could not be uploaded</source>
        <translation>อัปโหลดรูปภาพไม่สำเร็จ</translation>
    </message>
    <message id="msg.CanNotBeEmpty">
        <source>Cannot be empty</source>
        <translation>ห้ามเว้นว่าง</translation>
    </message>
    <message id="msg.InvalidCommaLastFormat">
        <source>Separate values with single commas, with no comma at the start or end</source>
        <translation>คั่นแต่ละค่าด้วยจุลภาคตัวเดียว และห้ามขึ้นต้นหรือลงท้ายด้วยจุลภาค</translation>
    </message>
    <message id="catalogue.TypesNotRead">
        <source>The product types could not be read.</source>
        <translation>อ่านประเภทสินค้าไม่ได้</translation>
    </message>
    <message id="catalogue.OptionGroupsNotRead">
        <source>The option groups could not be read.</source>
        <translation>อ่านกลุ่มตัวเลือกเสริมไม่ได้</translation>
    </message>
    <message id="catalogue.OptionItemsNotRead">
        <source>The option's items could not be read.</source>
        <translation>อ่านรายการของตัวเลือกเสริมไม่ได้</translation>
    </message>
    <message id="catalogue.ChoicesNotRead">
        <source>The product's choices could not be read.</source>
        <translation>อ่านตัวเลือกของสินค้าไม่ได้</translation>
    </message>
    <message id="catalogue.NotSavedUnread">
        <source>Not saved: %1 Read it again first, then save.</source>
        <translation>ยังไม่ได้บันทึก: %1 กรุณาอ่านอีกครั้งก่อน แล้วจึงบันทึก</translation>
    </message>
</context>
</TS>
