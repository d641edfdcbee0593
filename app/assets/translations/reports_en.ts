<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app.BarChart">
        <source>Bar chart</source>
        <translation>Bar chart</translation>
    </message>
    <message id="app.Chart">
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message id="app.FromProductQuantity">
        <source>By quantity</source>
        <translation>By quantity</translation>
    </message>
    <message id="app.FromSaleAmount">
        <source>By sales amount</source>
        <translation>By sales amount</translation>
    </message>
    <message id="app.LineChart">
        <source>Line chart</source>
        <translation>Line chart</translation>
    </message>
    <message id="app.NextYear">
        <source>Next year</source>
        <translation>Next year</translation>
    </message>
    <message id="app.PieChart">
        <source>Pie chart</source>
        <translation>Pie chart</translation>
    </message>
    <message id="app.PreviousYear">
        <source>Previous year</source>
        <translation>Previous year</translation>
    </message>
    <message id="app.Profit">
        <source>Profit</source>
        <translation>Profit</translation>
    </message>
    <message id="app.Ranking">
        <source>Ranking</source>
        <translation>Ranking</translation>
    </message>
    <message id="app.ReadFailed">
        <source>The figures could not be read from the service. Pull down or change the dates to try again.</source>
        <translation>The figures could not be read from the service. Pull down or change the dates to try again.</translation>
    </message>
    <message id="app.SelectItems">
        <source>Selected items only</source>
        <translation>Selected items only</translation>
    </message>
    <message id="app.SortBy">
        <source>Sort by</source>
        <translation>Sort by</translation>
    </message>
    <message id="app.Top">
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message id="app.Year">
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message id="menu.best_seat">
        <source>Best tables</source>
        <translation>Best tables</translation>
    </message>
    <message id="menu.daily_sale">
        <source>Daily sales</source>
        <translation>Daily sales</translation>
    </message>
    <message id="menu.monthly_sale">
        <source>Monthly sales</source>
        <translation>Monthly sales</translation>
    </message>
    <message id="menu.product_best_seller">
        <source>Best-selling products</source>
        <translation>Best-selling products</translation>
    </message>
    <message id="menu.sale_report">
        <source>Sales report</source>
        <translation>Sales report</translation>
    </message>
    <message id="menu.yearly_sale">
        <source>Yearly sales</source>
        <translation>Yearly sales</translation>
    </message>
    <message id="reports.CostNotRead">
        <source>The cost of some days could not be read; their profit is not final and the stored totals were left as they were.</source>
        <translation>The cost of some days could not be read; their profit is not final and the stored totals were left as they were.</translation>
    </message>
    <message id="reports.SaleNotRead">
        <source>The sale of some days could not be read: they show &quot;?&quot; and the stored totals were left as they were.</source>
        <translation>The sale of some days could not be read: they show &quot;?&quot; and the stored totals were left as they were.</translation>
    </message>
    <message id="reports.ChartsUnavailable">
        <source>Charts cannot be shown on this device. The report&apos;s figures are still in its list.</source>
        <translation>Charts cannot be shown on this device. The report&apos;s figures are still in its list.</translation>
    </message>
    <message id="reports.TotalsNotStored">
        <source>The per-day totals were not stored; the monthly and yearly reports still show the earlier figures.</source>
        <translation>The per-day totals were not stored; the monthly and yearly reports still show the earlier figures.</translation>
    </message>
    <message id="app.Cashier">
        <source>Cashier</source>
        <translation>Cashier</translation>
    </message>
    <message id="menu.ledger_list">
        <source>Cash books</source>
        <translation>Cash books</translation>
    </message>
    <message id="menu.ledger_list_detail">
        <source>Cash book lines</source>
        <translation>Cash book lines</translation>
    </message>
    <message id="reports.StatesNotRead">
        <source>Could not read which receipts are paid, so no figures are shown. Try again.</source>
        <translation>Could not read which receipts are paid, so no figures are shown. Try again.</translation>
    </message>
    <message id="reports.NotCountedYet">
        <source>not paid in full yet, not counted</source>
        <translation>not paid in full yet, not counted</translation>
    </message>
</context>
</TS>
