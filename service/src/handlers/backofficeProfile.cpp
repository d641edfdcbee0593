// UploadProfile.php stores a user's profile picture in the shop's picture
// folder (Images/Profile/). Only a bare name made of a known member id and a
// picture extension, only JPEG or PNG content, at most 1,024,000 bytes; the
// picture is written beside its place and renamed over it, so a failed write
// leaves the old picture.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>

#include "Pictures.h"
#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;
namespace fs = std::filesystem;

constexpr std::size_t kMaxProfileBytes = 1024000;

Response status(const std::string &id, const std::string &error = {}) {
    nlohmann::ordered_json o;
    o["StatusID"] = id;
    if (!error.empty())
        o["Error"] = error;
    return Response::json(o);
}

Response uploadProfile(const Request &raw) {
    return service::withCloud(raw, raw.pathParams.at(0), [](Request &rq) {
        // "<member id>" or "<member id>.<picture extension>": never a path.
        static const std::regex nameRe("([0-9]{1,18})(\\.(jpg|jpeg|png|JPG|JPEG|PNG))?");
        const std::string name = rq.form.value("sFileName");
        std::smatch m;
        if (!std::regex_match(name, m, nameRe))
            return status("0", "not a profile picture name");
        const auto known = sql::queryText(rq.db, "SELECT count(*) FROM app_user WHERE CAST(RecordID AS TEXT) = :id",
                                          {{":id", m[1].str()}}, "0");
        if (known == "0")
            return status("0", "unknown member");
        const service::UploadedFile *file = nullptr;
        for (const auto &f : rq.files)
            if (f.field == "filUpload")
                file = &f;
        if (!file || file->content.empty())
            return status("0", "no picture");
        if (file->content.size() > kMaxProfileBytes)
            return status("0", "picture too large");
        if (!service::pictures::isJpeg(file->content) && !service::pictures::isPng(file->content))
            return status("0", "not a JPEG or PNG picture");

        std::error_code ec;
        const fs::path folder = rq.cloudDir / "Images" / "Profile";
        fs::create_directories(folder, ec);
        const fs::path part = folder / (name + ".part");
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(file->content.data(), static_cast<std::streamsize>(file->content.size()));
            if (!out.flush())
                return status("0", "could not store the picture");
        }
        fs::rename(part, folder / name, ec);
        if (ec)
            return status("0", "could not store the picture");
        return status("1");
    });
}

const service::Registration uploadReg("POST", R"(/Restaurant/Data/([^/]+)/Images/UploadProfile\.php)", uploadProfile);

}  // namespace
