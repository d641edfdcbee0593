#pragma once
// What an uploaded file starts with, so only pictures are ever stored where
// the app and the print jobs fetch pictures.
#include <string>

namespace service::pictures {

inline bool startsWith(const std::string &b, std::initializer_list<unsigned char> magic) {
    if (b.size() <= magic.size())
        return false;
    std::size_t i = 0;
    for (unsigned char m : magic)
        if (static_cast<unsigned char>(b[i++]) != m)
            return false;
    return true;
}

inline bool isJpeg(const std::string &b) { return startsWith(b, {0xFF, 0xD8, 0xFF}); }
inline bool isPng(const std::string &b) { return startsWith(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}); }
inline bool isBmp(const std::string &b) { return b.size() > 26 && startsWith(b, {'B', 'M'}); }
inline bool isGif(const std::string &b) { return startsWith(b, {'G', 'I', 'F', '8'}); }

}  // namespace service::pictures
