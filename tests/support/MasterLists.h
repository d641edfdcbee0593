#pragma once
// Small helpers of the master-list tests: a state's messages in order, the
// texts of its rows, and a service that cannot be reached for one scope.

#include "ChangedPreference.h"
#include "records/ListViewModel.h"

#include <QObject>
#include <QStringList>

namespace brontel::test {

// The texts of a state's messages, in order.
struct Messages {
    QStringList texts;
    template <class State>
    explicit Messages(State *s)
    {
        QObject::connect(s, &State::message, s, [this](const QString &t) { texts << t; });
    }
    QString last() const { return texts.value(texts.size() - 1); }
};

inline QStringList descriptions(const QList<ListViewModel> &rows)
{
    QStringList out;
    for (const ListViewModel &r : rows)
        out << r.description;
    return out;
}

// Points the client at a port where nothing listens, for the length of a scope.
struct Unreachable {
    UndoOnExit undo = changedPreference(prefs::ServerName, QStringLiteral("http://127.0.0.1:9"));
};

} // namespace brontel::test
