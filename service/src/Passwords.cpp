/*
 * Hashes and checks passwords through libsodium while limiting how many such calls run at once.
 * Both functions take a slot from one process-wide counter before the costly work and give it back
 * when they return or throw.
 */
#include "Passwords.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sodium.h>

#include "Sql.h"

namespace service {

namespace {

class Slots {
public:
    // hardware_concurrency() may return 0 when the count is unknown; the floor keeps two slots
    // even then. Twelve processors give 6 slots, two give 2.
    Slots() : free_(std::max(2u, std::thread::hardware_concurrency() / 2)) {}
    void acquire() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return free_ > 0; });
        --free_;
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++free_;
        }
        cv_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    unsigned free_;
};

struct Slot {
    Slot() { slots().acquire(); }
    ~Slot() { slots().release(); }
    static Slots &slots() {
        static Slots s;
        return s;
    }
};

// A plain flag without a lock, so it has to be set before other threads start hashing.
bool quickHashes = false;

}  // namespace

void useQuickHashes() { quickHashes = true; }

std::string hashPassword(const std::string &password) {
    Slot slot;
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = quickHashes ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = quickHashes ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, password.data(), password.size(), ops, memory) != 0)
        throw sql::Error("password hashing ran out of memory");
    return out;
}

bool verifyPassword(const std::string &hash, const std::string &password) {
    Slot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace service
