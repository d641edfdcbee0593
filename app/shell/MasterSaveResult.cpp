/*
 * Turns the reply to a save into one code, which the predicates and the user's message then read.
 * A single table pairs codes with texts and serves both directions, fromReply() and codeText().
 * Empty, Unknown and NotReached have no row: they are set directly, and codeText() ends with an
 * empty string for them.
 */
#include "MasterSaveResult.h"

#include <array>
#include <utility>

namespace {
using Code = MasterSaveResult::Code;
constexpr std::array<std::pair<Code, const char *>, 6> kCodes{{
    {Code::AddComplete, "ADD-COMPLETE"},
    {Code::AddNoChange, "ADD-NO-CHANGE"},
    {Code::AddErrorDuplicate, "ADD-ERROR-DUPLICATE"},
    {Code::UpdateComplete, "UPDATE-COMPLETE"},
    {Code::UpdateNoChange, "UPDATE-NO-CHANGE"},
    {Code::UpdateErrorDuplicate, "UPDATE-ERROR-DUPLICATE"},
}};
} // namespace

MasterSaveResult MasterSaveResult::fromReply(const QString &reply)
{
    MasterSaveResult r;
    r.m_reply = reply;
    const QString text = reply.trimmed();
    if (text.isEmpty()) {
        r.m_code = Code::Empty;
        return r;
    }
    // Stands unless a row matches the whole trimmed text, case included: "ADD-COMPLETE\n" matches,
    // "add-complete" stays Unknown.
    r.m_code = Code::Unknown;
    for (const auto &[code, name] : kCodes) {
        if (text == QLatin1String(name)) {
            r.m_code = code;
            break;
        }
    }
    return r;
}

MasterSaveResult MasterSaveResult::notReached()
{
    // The reply text stays empty here too, so only the code tells this from an empty answer.
    MasterSaveResult r;
    r.m_code = Code::NotReached;
    return r;
}

bool MasterSaveResult::isAdd() const
{
    return m_code == Code::AddComplete || m_code == Code::AddNoChange || m_code == Code::AddErrorDuplicate;
}

bool MasterSaveResult::isUpdate() const
{
    return m_code == Code::UpdateComplete || m_code == Code::UpdateNoChange
        || m_code == Code::UpdateErrorDuplicate;
}

QString MasterSaveResult::codeText(Code code)
{
    for (const auto &[c, name] : kCodes) {
        if (c == code)
            return QLatin1String(name);
    }
    return QString();
}

QString MasterSaveResult::problemText(const QString &subject) const
{
    if (isDone())
        return QString();
    if (isDuplicate()) {
        const QString text = qtTrId("error.FoundDuplicateData");
        return subject.isEmpty() ? text : text + QStringLiteral(" : ") + subject;
    }
    if (m_code == Code::NotReached)
        return qtTrId("client.ServiceNotReached");
    return qtTrId("error.UnableSaveData");
}
