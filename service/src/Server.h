#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace service {

class ScriptIndex;

// Installs every route of the service on `svr`: scripts, handlers, raw
// routes and the static pictures.
void installRoutes(httplib::Server &svr, ScriptIndex &scripts);

// Decodes an application/x-www-form-urlencoded body into ordered fields:
// "+" is a space, %XX a byte.
std::string formDecode(const std::string &s);

}  // namespace service
