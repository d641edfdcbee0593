#pragma once
// Undoes what a test case changed in the shared stand-in (a trigger, a row, a
// preference, a printer address) when the case ends, also when a failed
// QVERIFY/QCOMPARE returns early, so the cases after it start from the demo
// shop as they expect.
//
//     brontel::test::UndoOnExit undo(svc(), "DROP TRIGGER refuse_line");
//     ...                                   // checks that may fail
//     QVERIFY(undo.now());                  // undo here when the case goes on without it
//     auto down = brontel::test::changedPreference(prefs::ServerName, "http://127.0.0.1:9");  // ChangedPreference.h
#include "ServiceFixture.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>

namespace brontel::test {

class UndoOnExit {
public:
    // Any action; one that answers a bool reports through now().
    template <typename F>
        requires std::is_invocable_v<F &>
    explicit UndoOnExit(F undo)
        : m_undo([u = std::move(undo)]() mutable {
              if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
                  u();
                  return true;
              } else {
                  return bool(u());
              }
          })
    {
    }
    // SQL run against the fixture's shop (values bound to ?1, ?2, ...).
    UndoOnExit(const ServiceFixture &svc, const QString &sql, const QStringList &values = {})
        : m_undo([&svc, sql, values] { return svc.exec(sql, values); })
    {
    }
    UndoOnExit(const UndoOnExit &) = delete;
    UndoOnExit &operator=(const UndoOnExit &) = delete;
    ~UndoOnExit() { now(); }

    // Undoes at once (at most once); false when the undo itself failed.
    bool now()
    {
        if (!m_undo)
            return true;
        const auto undo = std::exchange(m_undo, nullptr);
        return undo();
    }

private:
    std::function<bool()> m_undo;
};

} // namespace brontel::test
