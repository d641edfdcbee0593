#include "OpenUrl.h"

#include "SnackBar.h"

#include <QDesktopServices>
#include <QUrl>

bool openUrl(QWidget *context, const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    // Only web addresses: a link from service data must not open local files
    // or other handlers.
    const bool web = u.isValid() && !u.host().isEmpty()
                     && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"));
    if (!web || !QDesktopServices::openUrl(u)) {
        showSnackBar(context, qtTrId("error.CouldNotLaunch"));
        return false;
    }
    return true;
}
