#include "FewAtATime.h"

#include <memory>
#include <vector>

namespace myAPI {

namespace {

struct Queue {
    int next = 0;
    int count = 0;
    std::function<QCoro::Task<>(int)> one;
};

QCoro::Task<> drain(std::shared_ptr<Queue> q)
{
    while (q->next < q->count) {
        const int i = q->next++;
        co_await q->one(i);
    }
}

} // namespace

QCoro::Task<> fewAtATime(int count, std::function<QCoro::Task<>(int)> one, int atOnce)
{
    auto q = std::make_shared<Queue>();
    q->count = count;
    q->one = std::move(one);
    // Tasks start at once: these run side by side until each finds the queue empty.
    std::vector<QCoro::Task<>> workers;
    for (int w = 0; w < std::min(atOnce, count); ++w)
        workers.push_back(drain(q));
    for (QCoro::Task<> &w : workers)
        co_await w;
}

} // namespace myAPI
