#include "base/in_flight.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct Ledger {
    std::mutex mutex;
    std::condition_variable changed;
    int jobs = 0;
    std::map<uint16_t, int64_t> unhandledBytes;

    bool Settled() const {
        return jobs == 0 && std::ranges::all_of(unhandledBytes, [](const auto& entry) { return entry.second <= 0; });
    }
};

// Never destroyed: worker threads may still report while the process ends.
Ledger& TheLedger() {
    static Ledger& ledger = *new Ledger;
    return ledger;
}

void Change(auto change) {
    Ledger& ledger = TheLedger();
    const std::scoped_lock lock(ledger.mutex);
    change(ledger);
    ledger.changed.notify_all();
}

void AddBytes(uint16_t port, int64_t bytes) {
    Change([&](Ledger& ledger) {
        if (ledger.unhandledBytes.contains(port)) ledger.unhandledBytes[port] += bytes;
    });
}

}  // namespace

InFlight::Token InFlight::Begin() {
    Change([](Ledger& ledger) { ++ledger.jobs; });
    return {&TheLedger(), [](void*) { Change([](Ledger& ledger) { --ledger.jobs; }); }};
}

void InFlight::Opened(uint16_t clientPort) {
    Change([&](Ledger& ledger) { ledger.unhandledBytes[clientPort] = 0; });
}

void InFlight::Sent(uint16_t clientPort, size_t bytes) { AddBytes(clientPort, static_cast<int64_t>(bytes)); }
void InFlight::Handled(uint16_t clientPort, size_t bytes) { AddBytes(clientPort, -static_cast<int64_t>(bytes)); }

void InFlight::Closed(uint16_t clientPort) {
    Change([&](Ledger& ledger) { ledger.unhandledBytes.erase(clientPort); });
}

bool InFlight::Wait(double patience) {
    Ledger& ledger = TheLedger();
    std::unique_lock lock(ledger.mutex);
    return ledger.changed.wait_for(lock, std::chrono::duration<double>(patience), [&] { return ledger.Settled(); });
}

}  // namespace platform
