#pragma once
// Password hashes (libsodium crypto_pwhash_str, Argon2id, 64 MiB each). Both
// calls run outside any database lock, at most one per two processors at a
// time: a burst of sign-ins queues for them and leaves the other processors
// to the sales, and memory stays bounded.
#include <string>

namespace service {

// crypto_pwhash_str of a password (interactive limits).
std::string hashPassword(const std::string &password);
// True when `password` matches a crypto_pwhash_str hash.
bool verifyPassword(const std::string &hash, const std::string &password);

// From now on hashes are made at libsodium's least cost (a check reads the
// cost from the hash itself). The tests start hundreds of throw-away shops
// and sign in thousands of times; at the interactive cost the hashing was a
// tenth of the whole suite's processor time.
void useQuickHashes();

}  // namespace service
