#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The home menu opens the screens of later subsystems by menu code without
// including them: main registers one opener per code, the dispatcher asks here.
//
// An opener builds the screen or dialog with the arguments the home page gives
// for that code (for example {"NETWORK"} for "Printers", {"58", "POS"} for
// "PosFormat") and returns it unshown; the home page shows it, owns it and
// watches it close. A QDialog is shown as a dialog, any other widget as a page.
namespace menuRegistry {

using Opener = std::function<QWidget *(const QStringList &args, QWidget *parent)>;

// Codes that are not menu entries but are opened the same way.
inline const QString kOwnerView = QStringLiteral("OwnerView");

void registerOpener(const QString &menuCode, Opener opener);
bool hasOpener(const QString &menuCode);
// nullptr when nothing is registered for the code or the opener made nothing.
QWidget *open(const QString &menuCode, const QStringList &args, QWidget *parent);
// For tests: forget every opener.
void clear();

} // namespace menuRegistry
