#pragma once
// One registration per screen. Each subsystem lists its screens once, from
// its registerScreens(), with the menu code, how the screen opens and what it
// needs; the home menu asks here and never includes a later subsystem.

#include "ScreenTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace screens {

// Builds the screen unshown with the entry's args. A QDialog is shown as a
// dialog, any other widget as a page; the home page owns it.
using Opener = std::function<QWidget *(const QStringList &args, QWidget *parent)>;

struct Entry : Info {
    Opener open;
};

// Codes that are not menu entries but are opened the same way.
inline const QString kOwnerView = QStringLiteral("OwnerView");

// A later registration of the same code replaces the earlier one.
void add(Entry entry);
std::optional<Entry> find(const QString &menuCode);
QStringList codes();
// nullptr when nothing is registered for the code or the opener made nothing.
QWidget *open(const QString &menuCode, QWidget *parent = nullptr);
// The same with arguments of the caller's (a screen opened from another
// screen for one record, e.g. a table's bill).
QWidget *openWith(const QString &menuCode, const QStringList &args, QWidget *parent = nullptr);
// For tests.
void clear();

} // namespace screens
