#include "ImageSourceSettings.h"

#include <QSettings>

namespace imageSources {

ImageSourceFlags load()
{
    const QSettings s;
    const auto flag = [&s](const char *key) { return s.value(QLatin1String(key), true).toBool(); };
    return {flag(kGallery), flag(kCamera), flag(kFiles), flag(kGoogle)};
}

void store(const ImageSourceFlags &flags)
{
    QSettings s;
    s.setValue(QLatin1String(kGallery), flags.gallery);
    s.setValue(QLatin1String(kCamera), flags.camera);
    s.setValue(QLatin1String(kFiles), flags.files);
    s.setValue(QLatin1String(kGoogle), flags.google);
}

} // namespace imageSources
