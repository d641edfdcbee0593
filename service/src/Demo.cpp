#include "Demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include <sodium.h>
#include <sqlite3.h>

#include "Databases.h"
#include "Sql.h"

namespace fs = std::filesystem;

namespace service {

std::string hashPassword(const std::string &password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw sql::Error("password hashing ran out of memory");
    return out;
}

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

bool seedDemo(Databases &dbs) {
    const std::string cloud = kDemoCloud;
    if (dbs.check(cloud) == Databases::Lookup::Ok) {
        std::cerr << "demo shop exists already in " << dbs.cloudDir(cloud) << "\n";
        return false;
    }
    dbs.createCloud(cloud);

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

    Response r = dbs.withCloud(cloud, [&](sqlite3 *db) {
        for (const auto &f : files)
            applySqlFile(db, f);
        // Every demo user signs in with the one demo password.
        sql::exec(db, "UPDATE app_user SET PasswordHash = :h WHERE PasswordHash = ''", {{":h", hash}});
        return Response::empty(200);
    });
    if (r.status != 200)
        throw sql::Error("demo scripts failed");

    copyFolder(dbs.root() / "demo" / "images", dbs.cloudDir(cloud) / "Images");
    // The sale screen and the catalogue read product pictures from Images/Product/.
    const fs::path productPictures = dbs.cloudDir(cloud) / "Images" / "Product";
    fs::create_directories(productPictures);
    for (const auto &e : fs::directory_iterator(dbs.root() / "demo" / "images"))
        if (e.is_regular_file() && e.path().extension() == ".jpg")
            fs::copy_file(e.path(), productPictures / e.path().filename(), fs::copy_options::overwrite_existing);
    copyFolder(dbs.root() / "demo" / "icons", dbs.dataDir() / "System" / "Icons");

    const fs::path login = dbs.dataDir() / "demo-login.txt";
    {
        // Created 0600 before anything is written into it.
        int fd = ::open(login.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            std::string text = "cloud " + cloud + "\nusers owner cashier waiter\npassword " +
                               (generated ? password : std::string("(from BRONTEL_DEMO_PASSWORD)")) + "\n";
            (void)!::write(fd, text.data(), text.size());
            ::close(fd);
        }
    }
    std::cout << "demo shop " << cloud << " seeded; users owner, cashier, waiter";
    if (generated)
        std::cout << "; password " << password;
    std::cout << std::endl;
    return true;
}

}  // namespace service
