// The one cart script that names its table: it empties a terminal's cart.
#include <regex>
#include <string>

#include "Sql.h"
#include "handlers/Registry.h"

namespace {

using service::Request;
using service::Response;
namespace sql = service::sql;

// Only a cart name, "_sit_" + a device identifier of letters and digits, is
// accepted; the name never reaches SQL as text, only its device part as a value.
Response truncateFile(const Request &rq) {
    static const std::regex cartName("^_sit_([A-Za-z0-9]{1,64})$");
    std::smatch m;
    const std::string name = rq.form.value("sFileName");
    if (!std::regex_match(name, m, cartName))
        return Response::text("ERROR", 400);
    sql::exec(rq.db, "DELETE FROM sale_item_temp WHERE DeviceID = :d", {{":d", m[1].str()}});
    return Response::text("OK");
}

const service::Registration reg(service::Area::Shop, "TruncateFile.php", truncateFile);

}  // namespace
