#pragma once
#include <string>

namespace service {

class Databases;

// The demo shop's cloud identifier (the application's default).
inline constexpr const char *kDemoCloud = "kq47208";

// Seeds the demo shop once: applies service/demo/*.sql in file-name order,
// then sets the password hashes and copies pictures and menu icons into the
// data folder. The password comes from BRONTEL_DEMO_PASSWORD or is generated,
// printed and written to DIR/demo-login.txt (mode 0600).
// Returns false when the demo already exists (nothing changes).
bool seedDemo(Databases &dbs);

}  // namespace service
