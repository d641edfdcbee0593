#pragma once
// Runs a script file service/scripts/<area>/<Name>.sql: its statements in
// order, every named parameter :sX bound to the form field sX ("" when the
// field is absent). Parameters that are not form fields are refused, except
// the built-in :_cloud (the checked cloud identifier).
// The first comment line chooses the reply:
//   -- reply: list    rows of the last statement that has columns (default)
//   -- reply: object  its first row; 404 with an empty body when there is none
//   -- reply: text    first column of its first row, "" when there is none
//   -- reply: none    an empty body
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "handlers/Registry.h"

namespace service {

class ScriptIndex {
public:
    explicit ScriptIndex(std::filesystem::path scriptsDir);
    // The file of a script ("GetMenu.php" -> .../GetMenu.sql), rescanning once on a miss.
    std::optional<std::filesystem::path> find(const std::string &phpName);

private:
    void scan();
    std::filesystem::path dir_;
    std::mutex mutex_;
    std::map<std::string, std::filesystem::path> files_;
};

Response runScriptFile(const std::filesystem::path &file, const Request &rq);

// True when every statement of the script only reads (prepared on `db` to
// tell); remembered per file and modification time.
bool scriptOnlyReads(const std::filesystem::path &file, sqlite3 *db);

}  // namespace service
