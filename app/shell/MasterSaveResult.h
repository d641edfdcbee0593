#pragma once
// What a master-list save answered. The service replies to a save of a simple
// list (types, remarks, departments, option groups, zones, tables ...) with one
// of six result codes or an empty text; every screen reads them here so a
// duplicate, an empty answer or a save that never arrived reads the same
// everywhere.

#include <QString>

class MasterSaveResult
{
public:
    enum class Code {
        AddComplete,           // "ADD-COMPLETE"
        AddNoChange,           // "ADD-NO-CHANGE"
        AddErrorDuplicate,     // "ADD-ERROR-DUPLICATE"
        UpdateComplete,        // "UPDATE-COMPLETE"
        UpdateNoChange,        // "UPDATE-NO-CHANGE"
        UpdateErrorDuplicate,  // "UPDATE-ERROR-DUPLICATE"
        Empty,                 // "": the service saved nothing
        Unknown,               // any other text (an error page, a broken script)
        NotReached             // no answer at all: down, time-out, bad address
    };

    // The reply text as the service sent it; surrounding white space is ignored.
    static MasterSaveResult fromReply(const QString &reply);
    static MasterSaveResult notReached();

    Code code() const { return m_code; }
    QString reply() const { return m_reply; }

    // Stored as asked ("...-COMPLETE").
    bool isStored() const { return m_code == Code::AddComplete || m_code == Code::UpdateComplete; }
    // Nothing needed storing ("...-NO-CHANGE").
    bool isUnchanged() const { return m_code == Code::AddNoChange || m_code == Code::UpdateNoChange; }
    // The save went through: stored or nothing to change. Only these close an editor.
    bool isDone() const { return isStored() || isUnchanged(); }
    bool isDuplicate() const
    {
        return m_code == Code::AddErrorDuplicate || m_code == Code::UpdateErrorDuplicate;
    }
    bool isAdd() const;
    bool isUpdate() const;

    // What the user is told when the save did not go through, "" when it did.
    // A duplicate: "error.FoundDuplicateData"; an empty or unknown answer:
    // "error.UnableSaveData"; no answer: the service-not-reached text.
    // A duplicate names what was duplicate: a non-empty `subject` (the name
    // typed) follows as " : " + subject.
    QString problemText(const QString &subject = {}) const;

    // The service's text of a code ("" for Empty, Unknown and NotReached).
    static QString codeText(Code code);

private:
    Code m_code = Code::Empty;
    QString m_reply;
};
