#include "Demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <iostream>
#include <vector>

#include <sodium.h>
#include <sqlite3.h>

#include "Databases.h"
#include "Passwords.h"
#include "Sql.h"

namespace fs = std::filesystem;

namespace service {

namespace {

std::string generatePassword() {
    // No look-alike characters, so it can be read off a terminal.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679";
    std::string pw;
    for (int i = 0; i < 12; ++i)
        pw += alphabet[randombytes_uniform(sizeof(alphabet) - 1)];
    return pw;
}

void copyFolder(const fs::path &from, const fs::path &to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return;
    fs::create_directories(to);
    for (const auto &e : fs::recursive_directory_iterator(from)) {
        fs::path rel = fs::relative(e.path(), from);
        if (e.is_directory())
            fs::create_directories(to / rel);
        else if (e.is_regular_file())
            fs::copy_file(e.path(), to / rel, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

// The shop is built in a folder beside its place and renamed into place
// last, so a start killed part-way leaves no shop at all (never one whose
// users cannot sign in) and the next start seeds it again.
bool seedDemo(Databases &dbs) {
    const std::string cloud = kDemoCloud;
    if (dbs.check(cloud) == Databases::Lookup::Ok) {
        std::cerr << "demo shop exists already in " << dbs.cloudDir(cloud) << "\n";
        return false;
    }
    const fs::path target = dbs.cloudDir(cloud);
    const fs::path staging = dbs.dataDir() / ("." + cloud + ".seeding");
    fs::remove_all(staging);
    fs::create_directories(staging / "Images");

    std::string password;
    bool generated = false;
    if (const char *env = std::getenv("BRONTEL_DEMO_PASSWORD"); env && *env) {
        password = env;
    } else {
        password = generatePassword();
        generated = true;
    }
    const std::string hash = hashPassword(password);

    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(dbs.root() / "demo"))
        if (e.is_regular_file() && e.path().extension() == ".sql")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());

    {
        sqlite3 *db = nullptr;
        const fs::path file = staging / "shop.sqlite";
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            throw sql::Error("cannot create " + file.string());
        }
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(db, sqlite3_close_v2);
        // Schema and demo rows in one transaction.
        sql::execScript(db, "PRAGMA foreign_keys=ON; BEGIN IMMEDIATE");
        applySchemaDir(db, dbs.root() / "schema");
        for (const auto &f : files)
            applySqlFile(db, f);
        // Every demo user signs in with the one demo password.
        sql::exec(db, "UPDATE app_user SET PasswordHash = :h WHERE PasswordHash = ''", {{":h", hash}});
        sql::execScript(db, "COMMIT");
    }

    copyFolder(dbs.root() / "demo" / "images", staging / "Images");
    // The sale screen and the catalogue read product pictures from Images/Product/.
    const fs::path productPictures = staging / "Images" / "Product";
    fs::create_directories(productPictures);
    for (const auto &e : fs::directory_iterator(dbs.root() / "demo" / "images"))
        if (e.is_regular_file() && e.path().extension() == ".jpg")
            fs::copy_file(e.path(), productPictures / e.path().filename(), fs::copy_options::overwrite_existing);
    copyFolder(dbs.root() / "demo" / "icons", dbs.dataDir() / "System" / "Icons");

    // Written before the shop appears: a generated password is never lost.
    const fs::path login = dbs.dataDir() / "demo-login.txt";
    {
        // Created 0600 before anything is written into it.
        int fd = ::open(login.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            std::string text = "cloud " + cloud + "\nusers owner cashier waiter\npassword " +
                               (generated ? password : std::string("(from BRONTEL_DEMO_PASSWORD)")) + "\n";
            (void)!::write(fd, text.data(), text.size());
            ::fsync(fd);
            ::close(fd);
        }
    }

    // A folder without a database is no shop (left by an older, interrupted seeding).
    fs::remove_all(target);
    fs::rename(staging, target);
    std::cout << "demo shop " << cloud << " seeded; users owner, cashier, waiter";
    if (generated)
        std::cout << "; password " << password;
    std::cout << std::endl;
    return true;
}

}  // namespace service
