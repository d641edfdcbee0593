// Product pictures: the writes that need code.
//
// UploadProduct.php and RemoveImageProductFile.php keep product pictures in
// the shop's picture folder (Images/Product/): bare file names only, JPEG
// only, a size limit, and a picture another product still shows is never
// removed.
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "Pictures.h"
#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;
namespace fs = std::filesystem;

constexpr std::size_t kMaxPictureBytes = 5 * 1024 * 1024;

bool isRecordId(const std::string &s) {
    static const std::regex re("[1-9][0-9]{0,17}");
    return std::regex_match(s, re);
}

Response status(const std::string &id, const std::string &error = {}) {
    nlohmann::ordered_json o;
    o["StatusID"] = id;
    if (!error.empty())
        o["Error"] = error;
    return Response::json(o);
}

// A bare picture file name: no folder, no dot-dot, a picture's extension.
bool isPictureName(const std::string &name) {
    static const std::regex re("[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}\\.(jpg|jpeg|png|JPG|JPEG|PNG)");
    return std::regex_match(name, re) && name.find("..") == std::string::npos;
}

fs::path productFolder(const Request &rq) { return rq.cloudDir / "Images" / "Product"; }

// Stores the picture of one product as <productId>.jpg.
Response uploadProduct(const Request &raw) {
    return service::withCloud(raw, raw.pathParams.at(0), [](Request &rq) {
        const std::string productId = rq.form.value("productId");
        if (!isRecordId(productId))
            return status("0", "unknown product");
        const auto known = sql::queryText(rq.db, "SELECT count(*) FROM product WHERE CAST(RecordID AS TEXT) = :id",
                                          {{":id", productId}}, "0");
        if (known == "0")
            return status("0", "unknown product");
        const service::UploadedFile *file = nullptr;
        for (const auto &f : rq.files)
            if (f.field == "filUpload")
                file = &f;
        if (!file || file->content.empty())
            return status("0", "no picture");
        if (file->content.size() > kMaxPictureBytes)
            return status("0", "picture too large");
        if (!service::pictures::isJpeg(file->content))
            return status("0", "not a JPEG picture");

        std::error_code ec;
        const fs::path folder = productFolder(rq);
        fs::create_directories(folder, ec);
        const fs::path target = folder / (productId + ".jpg");
        const fs::path part = folder / (productId + ".jpg.part");
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(file->content.data(), static_cast<std::streamsize>(file->content.size()));
            if (!out.flush())
                return status("0", "could not store the picture");
        }
        fs::rename(part, target, ec);
        if (ec)
            return status("0", "could not store the picture");
        return status("1");
    });
}

// Removes a picture no product shows.
Response removeProductFile(const Request &raw) {
    return service::withCloud(raw, raw.pathParams.at(0), [](Request &rq) {
        const std::string name = rq.form.value("imageFileName");
        if (!isPictureName(name))
            return status("0", "not a picture file name");
        // The editor names the new picture on its product before removing the
        // old one, so any product still naming this file shows it.
        const auto users = sql::queryText(rq.db, "SELECT count(*) FROM product WHERE ProductImageFile = :f",
                                          {{":f", name}}, "0");
        if (users != "0")
            return status("0", "picture in use");
        std::error_code ec;
        if (!fs::remove(productFolder(rq) / name, ec) || ec)
            return status("0", "no such picture");
        return status("1");
    });
}

const service::Registration uploadReg("POST", R"(/Restaurant/Data/([^/]+)/Images/UploadProduct\.php)", uploadProduct);
const service::Registration removeReg("POST", R"(/Restaurant/Data/([^/]+)/Images/RemoveImageProductFile\.php)",
                                      removeProductFile);

}  // namespace
