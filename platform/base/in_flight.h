// Counts the work under way on other threads, so that a run on the virtual clock can let it land between two
// frames and come out the same every time. Safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class InFlight {
public:
    // Held from the start of a job until its result is where the main thread will find it.
    using Token = std::shared_ptr<void>;
    [[nodiscard]] static Token Begin();

    // A TCP conversation with both ends in this process, named by the client's port. The client opens and closes it.
    // Either end reports bytes as Sent before it writes them, and as Handled once it has read and acted on them.
    // A server that hangs up reports one byte, which the client's Closed settles.
    static void Opened(uint16_t clientPort);
    static void Sent(uint16_t clientPort, size_t bytes);
    static void Handled(uint16_t clientPort, size_t bytes);
    static void Closed(uint16_t clientPort);

    // Blocks until nothing is under way. False if that took more than `patience` seconds of wall time.
    static bool Wait(double patience);
};

}  // namespace platform
