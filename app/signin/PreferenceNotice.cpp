#include "PreferenceNotice.h"

#include "shell/PreferenceStore.h"
#include "shell/Utils.h"

#include <QDir>
#include <QFileInfo>

namespace prefsnotice {

QString notStoredText()
{
    return qtTrId("signin.SettingsNotStored")
        .arg(QDir::toNativeSeparators(QFileInfo(PreferenceStore::currentFileName()).absolutePath()));
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    PreferenceStore::setWriteFailureHandler([] {
        qWarning().noquote() << "preferences not written:" << PreferenceStore().problem();
        // Over the app's frame, not a page: a sign-out replacing the page keeps it.
        Utils::showMessageDialog(nullptr, notStoredText(), qtTrId("signin.SettingsNotStoredTitle"));
    });
}

} // namespace prefsnotice
