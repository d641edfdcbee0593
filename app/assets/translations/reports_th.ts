<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name></name>
    <message id="app.BarChart">
        <source>Bar chart</source>
        <translation>แผนภูมิแท่ง</translation>
    </message>
    <message id="app.Chart">
        <source>Chart</source>
        <translation>แผนภูมิ</translation>
    </message>
    <message id="app.FromProductQuantity">
        <source>By quantity</source>
        <translation>ตามจำนวนสินค้า</translation>
    </message>
    <message id="app.FromSaleAmount">
        <source>By sales amount</source>
        <translation>ตามยอดขาย</translation>
    </message>
    <message id="app.LineChart">
        <source>Line chart</source>
        <translation>แผนภูมิเส้น</translation>
    </message>
    <message id="app.NextYear">
        <source>Next year</source>
        <translation>ปีถัดไป</translation>
    </message>
    <message id="app.PieChart">
        <source>Pie chart</source>
        <translation>แผนภูมิวงกลม</translation>
    </message>
    <message id="app.PreviousYear">
        <source>Previous year</source>
        <translation>ปีก่อนหน้า</translation>
    </message>
    <message id="app.Profit">
        <source>Profit</source>
        <translation>กำไร</translation>
    </message>
    <message id="app.Ranking">
        <source>Ranking</source>
        <translation>จัดอันดับ</translation>
    </message>
    <message id="app.ReadFailed">
        <source>The figures could not be read from the service. Pull down or change the dates to try again.</source>
        <translation>อ่านข้อมูลจากเซิร์ฟเวอร์ไม่ได้ ดึงลงหรือเปลี่ยนวันที่เพื่อลองอีกครั้ง</translation>
    </message>
    <message id="app.SelectItems">
        <source>Selected items only</source>
        <translation>เฉพาะรายการที่เลือก</translation>
    </message>
    <message id="app.SortBy">
        <source>Sort by</source>
        <translation>เรียงตาม</translation>
    </message>
    <message id="app.Top">
        <source>Top</source>
        <translation>อันดับแรก</translation>
    </message>
    <message id="app.Year">
        <source>Year</source>
        <translation>ปี</translation>
    </message>
    <message id="menu.best_seat">
        <source>Best tables</source>
        <translation>โต๊ะขายดี</translation>
    </message>
    <message id="menu.daily_sale">
        <source>Daily sales</source>
        <translation>ยอดขายรายวัน</translation>
    </message>
    <message id="menu.monthly_sale">
        <source>Monthly sales</source>
        <translation>ยอดขายรายเดือน</translation>
    </message>
    <message id="menu.product_best_seller">
        <source>Best-selling products</source>
        <translation>สินค้าขายดี</translation>
    </message>
    <message id="menu.sale_report">
        <source>Sales report</source>
        <translation>รายงานการขาย</translation>
    </message>
    <message id="menu.yearly_sale">
        <source>Yearly sales</source>
        <translation>ยอดขายรายปี</translation>
    </message>
    <message id="reports.CostNotRead">
        <source>The cost of some days could not be read; their profit is not final and the stored totals were left as they were.</source>
        <translation>อ่านต้นทุนของบางวันไม่ได้ กำไรของวันนั้นยังไม่ถูกต้อง และไม่ได้บันทึกยอดสะสมใหม่</translation>
    </message>
    <message id="reports.SaleNotRead">
        <source>The sale of some days could not be read: they show &quot;?&quot; and the stored totals were left as they were.</source>
        <translation>อ่านยอดขายของบางวันไม่ได้ วันนั้นแสดงเป็น &quot;?&quot; และไม่ได้บันทึกยอดสะสมใหม่</translation>
    </message>
    <message id="reports.ChartsUnavailable">
        <source>Charts cannot be shown on this device. The report&apos;s figures are still in its list.</source>
        <translation>เครื่องนี้แสดงกราฟไม่ได้ ตัวเลขของรายงานยังดูได้จากรายการ</translation>
    </message>
    <message id="reports.TotalsNotStored">
        <source>The per-day totals were not stored; the monthly and yearly reports still show the earlier figures.</source>
        <translation>บันทึกยอดรายวันไม่สำเร็จ รายงานรายเดือนและรายปียังแสดงตัวเลขเดิม</translation>
    </message>
    <message id="app.Cashier">
        <source>Cashier</source>
        <translation>แคชเชียร์</translation>
    </message>
    <message id="menu.ledger_list">
        <source>Cash books</source>
        <translation>สมุดเงินสด</translation>
    </message>
    <message id="menu.ledger_list_detail">
        <source>Cash book lines</source>
        <translation>รายการในสมุดเงินสด</translation>
    </message>
    <message id="reports.StatesNotRead">
        <source>Could not read which receipts are paid, so no figures are shown. Try again.</source>
        <translation>อ่านไม่ได้ว่าใบเสร็จใดชำระแล้ว จึงยังไม่แสดงยอด ลองใหม่อีกครั้ง</translation>
    </message>
    <message id="reports.NotCountedYet">
        <source>not paid in full yet, not counted</source>
        <translation>ยังชำระไม่ครบ ไม่นับในยอด</translation>
    </message>
</context>
</TS>
