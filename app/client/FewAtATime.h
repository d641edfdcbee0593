#pragma once
// Runs `one(0)` .. `one(count - 1)` with at most `atOnce` of them in flight:
// reads that would otherwise follow one another share the connection lanes
// (ConnectionLanes.h) without taking them all. Ends when every one ended.

#include <QCoro/QCoroTask>

#include <functional>

namespace myAPI {

QCoro::Task<> fewAtATime(int count, std::function<QCoro::Task<>(int)> one, int atOnce);

} // namespace myAPI
