// Product items and product pictures: the writes that need code.
//
// ReplaceChoiceItems.php swaps all product items of a product in one
// transaction, so a failure part-way leaves the old items as they were.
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

// One product item as posted: every row starts with its own sR field.
struct ItemRow {
    std::string item, name1, value1, name2, value2, name3, value3, price, cost, barCode, minimumStock;
};

bool isRecordId(const std::string &s) {
    static const std::regex re("[1-9][0-9]{0,17}");
    return std::regex_match(s, re);
}

// The item of position i: the record id, then id-001, id-002 ... (more digits past 999).
std::string itemId(const std::string &recordId, std::size_t i) {
    if (i == 0)
        return recordId;
    std::string n = std::to_string(i);
    if (n.size() < 3)
        n.insert(0, 3 - n.size(), '0');
    return recordId + "-" + n;
}

// Fields after sRecordID, in rows: sR, sChoiceName1, sChoiceValue1, sChoiceName2,
// sChoiceValue2, sChoiceName3, sChoiceValue3, sPrice, sCost, sBarCode, sMinimumStock.
std::optional<std::vector<ItemRow>> readRows(const service::Form &form) {
    std::vector<ItemRow> rows;
    for (const auto &[name, value] : form.fields) {
        if (name == "sDBF" || name == "sRecordID")
            continue;
        if (name == "sR") {
            rows.push_back({});
            rows.back().item = value;
            continue;
        }
        if (rows.empty())
            return std::nullopt;
        ItemRow &r = rows.back();
        if (name == "sChoiceName1") r.name1 = value;
        else if (name == "sChoiceValue1") r.value1 = value;
        else if (name == "sChoiceName2") r.name2 = value;
        else if (name == "sChoiceValue2") r.value2 = value;
        else if (name == "sChoiceName3") r.name3 = value;
        else if (name == "sChoiceValue3") r.value3 = value;
        else if (name == "sPrice") r.price = value;
        else if (name == "sCost") r.cost = value;
        else if (name == "sBarCode") r.barCode = value;
        else if (name == "sMinimumStock") r.minimumStock = value;
        else return std::nullopt;
    }
    return rows;
}

// Answers the number of items written; 422 (nothing changed) for an unknown
// product, rows out of order or a malformed form.
Response replaceChoiceItems(const Request &rq) {
    const std::string recordId = rq.form.value("sRecordID");
    if (!isRecordId(recordId))
        return Response::empty(422);
    const auto rows = readRows(rq.form);
    if (!rows)
        return Response::empty(422);
    const std::string optionId = sql::queryText(
        rq.db, "SELECT OptionID FROM product WHERE CAST(RecordID AS TEXT) = :id", {{":id", recordId}}, "\x01");
    if (optionId == "\x01")
        return Response::empty(422);
    for (std::size_t i = 0; i < rows->size(); ++i)
        if ((*rows)[i].item != itemId(recordId, i))
            return Response::empty(422);

    sql::exec(rq.db, "DELETE FROM product_choice WHERE ProductID = :id", {{":id", recordId}});
    sql::Stmt ins(rq.db,
                  "INSERT INTO product_choice (ProductID, Status, Item, OptionID, ChoiceName1, ChoiceValue1, "
                  "ChoiceName2, ChoiceValue2, ChoiceName3, ChoiceValue3, Cost, Price, BarCode, MinimumStock) "
                  "VALUES (:id, 'A', :item, :opt, :n1, :v1, :n2, :v2, :n3, :v3, :cost, :price, :bar, :min)");
    for (const ItemRow &r : *rows) {
        ins.reset();
        ins.bindAll({{":id", recordId}, {":item", r.item}, {":opt", optionId},
                     {":n1", r.name1}, {":v1", r.value1}, {":n2", r.name2}, {":v2", r.value2},
                     {":n3", r.name3}, {":v3", r.value3}, {":cost", r.cost}, {":price", r.price},
                     {":bar", r.barCode}, {":min", r.minimumStock}});
        ins.step();
    }
    return Response::text(std::to_string(rows->size()));
}

const service::Registration replaceReg(service::Area::Shop, "ReplaceChoiceItems.php", replaceChoiceItems);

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
