/*
 * Looks captions up by translation id, with a fallback.
 */
#include "AdminText.h"

namespace admin {

QString translatedOr(const QString &key, const QString &fallback)
{
    const QByteArray id = key.toUtf8();
    const QString t = qtTrId(id.constData());
    // qtTrId returns the id itself when it finds no translation.
    return t == key ? fallback : t;
}

QString menuCaption(const QString &translateKey, const QString &fallback)
{
    return translatedOr(QStringLiteral("menu.") + translateKey, fallback.isEmpty() ? translateKey : fallback);
}

} // namespace admin
