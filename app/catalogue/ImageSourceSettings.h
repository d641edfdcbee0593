#pragma once
// Which picture sources the product editor offers on this device.

#include <QString>

struct ImageSourceFlags {
    bool gallery = true;
    bool camera = true;
    bool files = true;
    bool google = true;

    int enabledCount() const { return int(gallery) + int(camera) + int(files) + int(google); }
    bool operator==(const ImageSourceFlags &) const = default;
};

namespace imageSources {

// The four flags from the preferences; a key never stored counts as on.
ImageSourceFlags load();
// Stores the four flags, in the order gallery, camera, files, web search.
void store(const ImageSourceFlags &flags);

} // namespace imageSources
