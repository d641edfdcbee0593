// What a refused sign-in costs on the stand-in service: a known user with a
// wrong password beside a user that does not exist, in turns, each on a new
// connection. The two should cost the same, or the time tells which user
// names exist. Lock-outs are cleared before every attempt.
//
// bench_signin [rounds, default 40]
// Traffic goes only to the service this program starts on 127.0.0.1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QCoreApplication>

#include "ServiceFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0, p10 = 0, p90 = 0;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))]; };
    return {at(0.5), at(0.1), at(0.9)};
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(4, std::atoi(argv[1])) : 40;
    // The shop's own hash cost, not the tests' least one: that is what is timed.
    brontel::test::ServiceFixture::Options options;
    options.quickHashes = false;
    brontel::test::ServiceFixture svc(options);
    if (!svc.isRunning()) {
        std::fprintf(stderr, "service: %s\n", qPrintable(svc.errorText()));
        return 1;
    }
    const auto attempt = [&](const QString &user) {
        svc.exec(QStringLiteral("DELETE FROM login_failure"));
        const auto start = Clock::now();
        const auto r = svc.post(QStringLiteral("Login.php"), {{QStringLiteral("sDBF"), svc.cloudId()},
                                                             {QStringLiteral("sUserID"), user},
                                                             {QStringLiteral("sPassword"), QStringLiteral("wrong")}});
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (r.status != 200 || !r.body.contains("\"STATUS\":\"01\""))
            std::fprintf(stderr, "unexpected reply for %s: %d\n", qPrintable(user), r.status);
        return ms;
    };
    // One of each first: the first hash of a process is slower.
    attempt(QStringLiteral("cashier"));
    attempt(QStringLiteral("nobody"));
    std::vector<double> known, unknown;
    for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so a drift in load falls on both.
        if (i % 2) {
            known.push_back(attempt(QStringLiteral("cashier")));
            unknown.push_back(attempt(QStringLiteral("nobody-%1").arg(i)));
        } else {
            unknown.push_back(attempt(QStringLiteral("nobody-%1").arg(i)));
            known.push_back(attempt(QStringLiteral("cashier")));
        }
    }
    const Figures k = figures(known), u = figures(unknown);
    std::printf("refused sign-in, %d of each (ms)      p10     median     p90\n", rounds);
    std::printf("known user, wrong password      %8.1f %10.1f %8.1f\n", k.p10, k.median, k.p90);
    std::printf("unknown user                    %8.1f %10.1f %8.1f\n", u.p10, u.median, u.p90);
    std::printf("median ratio unknown/known      %8.2f\n", u.median / k.median);
    return 0;
}
