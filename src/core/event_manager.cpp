/*
 * Stores listeners by event number and calls them on a broadcast. Add and Remove take a copy of
 * the living listeners, change it and have Store put it in as a new list. Call walks the list it
 * found, so listeners may add or remove others meanwhile.
 */
#include "core/event_manager.h"

#include <fmt/core.h>

#include "base/type_name.h"

namespace game {
namespace {

void CheckTypes(int id, const std::type_info& stored, const std::type_info& given) {
    if (stored != given) throw EventTypeError(fmt::format("event {} is {}, not {}", id, NameOf(stored), NameOf(given)));
}

}  // namespace

EventManager::List EventManager::Living(int id) {
    const auto found = events.find(id);
    List listeners = found == events.end() ? List() : *found->second;
    std::erase_if(listeners, [](const auto& listener) { return !listener->Alive(); });
    return listeners;
}

void EventManager::Store(int id, List listeners) {
    // An id with no listeners left is dropped altogether. Stored lists are thus not empty, which
    // Call needs for front(), and the id may next be used with other argument types.
    events.erase(id);
    if (!listeners.empty()) events[id] = std::make_shared<const List>(std::move(listeners));
}

void EventManager::Add(int id, std::shared_ptr<const Listener> listener) {
    List listeners = Living(id);
    if (!listeners.empty()) CheckTypes(id, listeners.front()->Takes(), listener->Takes());
    listeners.push_back(std::move(listener));
    Store(id, std::move(listeners));
}

void EventManager::Remove(int id, const Listener& listener) {
    List listeners = Living(id);
    const auto last =
        std::find_if(listeners.rbegin(), listeners.rend(), [&](const auto& held) { return held->Equals(listener); });
    // A reverse iterator's base() lies one element past it, hence the step with next to erase the
    // very element found.
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
    Store(id, std::move(listeners));
}

void EventManager::RemoveListener(EventId id, std::nullptr_t) { events.erase(id.value); }

bool EventManager::Call(int id, const std::type_info& signature, const void* arguments) {
    if (!ContainsEventKey(id)) return false;
    // This shared pointer keeps the list alive if a listener replaces it. One added during the
    // broadcast is first called at the next.
    const std::shared_ptr<const List> listeners = events.at(id);
    CheckTypes(id, listeners->front()->Takes(), signature);
    for (const auto& listener : *listeners) listener->Call(arguments);
    return true;
}

size_t EventManager::ListenerCount(EventId id) {
    const auto found = events.find(id.value);
    return found == events.end() ? 0 : std::ranges::count_if(*found->second, &Listener::Alive);
}

void EventManager::ClearAllEvents() { events.clear(); }

}  // namespace game
