/*
 * Moves the four picture-source flags between ImageSourceFlags and the preference store, one key
 * for each flag.
 */
#include "ImageSourceSettings.h"

#include "shell/PreferenceStore.h"


namespace imageSources {

ImageSourceFlags load()
{
    const PreferenceStore s;
    // Filled by position, so the order must match the fields of ImageSourceFlags.
    return {s.get(prefs::img_src_gallery), s.get(prefs::img_src_camera), s.get(prefs::img_src_files),
            s.get(prefs::img_src_google)};
}

void store(const ImageSourceFlags &flags)
{
    PreferenceStore s;
    s.set(prefs::img_src_gallery, flags.gallery);
    s.set(prefs::img_src_camera, flags.camera);
    s.set(prefs::img_src_files, flags.files);
    s.set(prefs::img_src_google, flags.google);
}

} // namespace imageSources
