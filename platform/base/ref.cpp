/*
 * Gives each Tracked a slot in one shared table and makes its handles stale by raising that slot's
 * generation. The constructor reuses a freed slot or appends one, and Expire gives it back. A
 * reused slot keeps its raised generation, so handles to the former owner stay false.
 */
#include "base/ref.h"

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

struct Slots {
    std::vector<uint32_t> generations{0};  // slot 0 is the empty handle
    std::vector<uint32_t> free;
};

// Never destroyed: single instances with static lifetime expire after everything else.
Slots& TheSlots() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

Tracked::Tracked() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        handle_.slot_ = static_cast<uint32_t>(slots.generations.size());
        slots.generations.push_back(0);
        // push_back may have moved the array that Handle::Alive reads through this pointer.
        Handle::generations_ = slots.generations.data();
    } else {
        handle_.slot_ = slots.free.back();
        slots.free.pop_back();
    }
    handle_.generation_ = slots.generations[handle_.slot_];
}

void Tracked::Expire() {
    // The destructor calls this again after an early Expire; the slot must not be freed twice.
    if (!handle_.Alive()) return;
    Slots& slots = TheSlots();
    ++slots.generations[handle_.slot_];
    slots.free.push_back(handle_.slot_);
}

void ThrowEmptyRef() { throw std::logic_error("used an object that is missing or destroyed"); }

}  // namespace platform
