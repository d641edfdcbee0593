#pragma once
// One registration per screen. Each subsystem lists its screens once, from
// its registerScreens(), with the menu code, how the screen opens and what it
// needs; the home menu asks here and never includes a later subsystem.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace screens {

// How the home menu shows what the opener built.
enum class Opening {
    Slide,  // a page; the home timer stops, and on return the figures refresh
    Fade,   // a page; nothing on return
    Dialog  // a dialog; the home timer stops while it is open
};

// The user's flag a screen needs ("Y" in AppSetting), or none.
enum class Right { None, AccessOrder, AccessReceipt };

// Builds the screen unshown with the entry's args. A QDialog is shown as a
// dialog, any other widget as a page; the home page owns it.
using Opener = std::function<QWidget *(const QStringList &args, QWidget *parent)>;

struct Entry {
    QString menuCode;
    Opening opening = Opening::Fade;
    QStringList args;       // what the screen is made with ({"58", "POS"})
    QString mode;           // preference Mode written before opening ("ORDER", "POS"), or ""
    Right right = Right::None;
    bool needsDefaultTable = false;  // the counter's default table is fetched first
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
