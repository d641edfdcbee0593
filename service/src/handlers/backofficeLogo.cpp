// The shop's logo: one picture part "filUpload" stored as the cloud's
// Images/Logo/logo_header.bmp, the file the print jobs fetch. The sender's
// file name is never used; the size is capped and only a BMP, PNG, JPEG or
// GIF picture is taken.
#include "Pictures.h"
#include "handlers/Registry.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxLogoBytes = 1024000;

service::Response answer(bool ok, const std::string &error)
{
    return service::Response::json({{"StatusID", ok ? "1" : "0"}, {"Error", error}});
}

service::Response uploadLogo(const service::Request &rq)
{
    if (rq.pathParams.empty())
        return service::Response::empty(404);
    return service::withCloud(rq, rq.pathParams[0], [](service::Request &in) {
        const service::UploadedFile *part = nullptr;
        for (const auto &f : in.files)
            if (f.field == "filUpload")
                part = &f;
        if (!part || part->content.empty())
            return answer(false, "no file");
        if (part->content.size() > kMaxLogoBytes)
            return answer(false, "file too large");
        namespace pic = service::pictures;
        const std::string &b = part->content;
        if (!pic::isBmp(b) && !pic::isPng(b) && !pic::isJpeg(b) && !pic::isGif(b))
            return answer(false, "not a picture");
        const fs::path dir = in.cloudDir / "Images" / "Logo";
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec)
            return answer(false, "cannot store the file");
        // Written beside the old logo, then moved over it: a failed write
        // never leaves half a picture.
        const fs::path tmp = dir / "logo_header.bmp.part";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(part->content.data(), std::streamsize(part->content.size()));
            if (!out)
                return answer(false, "cannot store the file");
        }
        fs::rename(tmp, dir / "logo_header.bmp", ec);
        if (ec)
            return answer(false, "cannot store the file");
        return answer(true, "");
    });
}

const service::Registration reg("POST", R"(/Restaurant/v01-01/Data/([^/]+)/Images/UploadLogo\.php)", uploadLogo);

}  // namespace
