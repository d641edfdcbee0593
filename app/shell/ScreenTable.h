#pragma once
// What the logic side knows of the registered screens: which codes exist,
// how each opens and what right it needs. ScreenRegistry (widgets) fills it
// with each registration and keeps the openers itself.

#include <QString>
#include <QStringList>

#include <optional>

namespace screens {

// How the home menu shows what the opener built.
enum class Opening {
    Slide,  // a page; the home timer stops, and on return the figures refresh
    Fade,   // a page; nothing on return
    Dialog  // a dialog; the home timer stops while it is open
};

// The user's flag a screen needs ("Y" in AppSetting), or none.
enum class Right { None, AccessOrder, AccessReceipt };

struct Info {
    QString menuCode;
    Opening opening = Opening::Fade;
    QStringList args;       // what the screen is made with ({"58", "POS"})
    QString mode;           // preference Mode written before opening ("ORDER", "POS"), or ""
    Right right = Right::None;
    bool needsDefaultTable = false;  // the counter's default table is fetched first
};

std::optional<Info> info(const QString &menuCode);

// Written by the registry only.
void setInfo(const Info &info);
void removeInfo(const QString &menuCode);
void clearInfo();

} // namespace screens
