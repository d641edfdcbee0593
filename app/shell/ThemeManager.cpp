/*
 * Supplies the theme picker with its fixed list of themes and an accent colour looked up in that
 * list.
 */
#include "ThemeManager.h"

const QList<ThemeOption> &ThemeManager::themes()
{
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // colours match the primaries in ThemeColors and must be changed together with them.
    static const QList<ThemeOption> list = {
        {QStringLiteral("option0"), QStringLiteral("คลาสสิก"), QStringLiteral("Classic"),
         QStringLiteral("แดงเข้ม หรูหรา"), QStringLiteral("home"), QColor::fromRgba(0xFF83142C)},
        {QStringLiteral("option1"), QStringLiteral("แดงนุ่มนวล"), QStringLiteral("Coral Red"),
         QStringLiteral("อบอุ่น เหมาะทุกประเภทร้านอาหาร"), QStringLiteral("heart"), QColor::fromRgba(0xFFD84654)},
        {QStringLiteral("option2"), QStringLiteral("ส้มแดงอิตาเลียน"), QStringLiteral("Terracotta"),
         QStringLiteral("อบอุ่นมาก สไตล์อิตาเลียน"), QStringLiteral("pizza"), QColor::fromRgba(0xFFE87461)},
        {QStringLiteral("option3"), QStringLiteral("แดงไวน์"), QStringLiteral("Wine Red"),
         QStringLiteral("หรูหรา เหมาะร้าน Fine Dining"), QStringLiteral("wine"), QColor::fromRgba(0xFF9B4F5C)},
    };
    return list;
}

QColor ThemeManager::currentPrimaryColor()
{
    for (const ThemeOption &o : themes())
        if (o.id == QLatin1String("option0"))
            return o.color;
    // Reached only if no entry carries the id "option0"; it repeats that entry's colour.
    return QColor::fromRgba(0xFF83142C);
}
