/*
 * Spreads a list of trials over threads that each take the next index from one shared counter, so
 * a slow trial holds up only its own thread. Each outcome goes into the slot of its trial's index,
 * which keeps the order without a lock. The first exception is kept and rethrown to the caller
 * after the joins.
 */
#include "BalanceRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/core/WorkerThreads.h"

namespace Tossmark::App {

BalanceRunner::BalanceRunner(std::filesystem::path dataFolder, std::filesystem::path scratchFolder, int jobs)
    : dataFolder_(std::move(dataFolder)), scratchFolder_(std::move(scratchFolder)), jobs_(std::max(1, jobs)) {}

std::vector<BalanceTrial::Outcome> BalanceRunner::PlayAll(const std::vector<BalanceTrial>& trials) const {
    std::vector<BalanceTrial::Outcome> outcomes(trials.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    auto work = [&] {
        for (std::size_t i = next++; i < trials.size() && !failed; i = next++) {
            try {
                outcomes[i] = trials[i].Play(dataFolder_, scratchFolder_);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is carried
                // out by pointer instead.
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
                failed = true;
            }
        }
    };
    // One thread where there are no others (the web build).
    const std::size_t threadCount =
        Platform::kHasWorkerThreads ? std::min<std::size_t>(static_cast<std::size_t>(jobs_), trials.size()) : 1;
    // std::thread, joined here: the web build's library has no std::jthread.
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs make 3 new threads.
    for (std::size_t t = 1; t < threadCount; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    if (firstError) std::rethrow_exception(firstError);
    return outcomes;
}

} // namespace Tossmark::App
