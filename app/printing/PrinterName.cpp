#include "PrinterName.h"

NoticeText printerNamed(const QString &name)
{
    const QString plain = name.trimmed();
    // The word in English and in Thai, whichever language is shown.
    for (const QString &word : {QStringLiteral("printer"), QStringLiteral("เครื่องพิมพ์")}) {
        if (!plain.startsWith(word, Qt::CaseInsensitive))
            continue;
        const QChar next = plain.size() > word.size() ? plain.at(word.size()) : QChar(u' ');
        // "Printer 2", "เครื่องพิมพ์ครัว" (Thai runs words together), not "Printers' desk".
        if (!next.isLetter() || word.at(0).script() == QChar::Script_Thai)
            return NoticeText(plain);
    }
    return NoticeText::tr("printing.PrinterNamed", {NoticeText(plain)});
}
