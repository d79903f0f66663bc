#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace crumble {

// A list of listeners that a widget calls (a button's onClick, a toggle's
// onValueChanged). Listeners run in the order they were added; one added with
// an owner is skipped, and dropped, once the owner is gone; an exception from
// a listener is logged and the others still run. A copy of a widget starts
// with no listeners: they belong to whoever added them to the original.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    ListenerId AddListener(const Lifetime& owner, Listener listener) {
        return Add(std::move(listener), owner.lifetimeToken(), true);
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        // Listeners may add or remove listeners; this call runs the ones there now.
        const std::vector<Entry> now = listeners_;
        for (const Entry& entry : now) {
            if (entry.owned && entry.owner.expired()) continue;
            try {
                (*entry.listener)(args...);
            } catch (const std::exception& e) {
                Log::Error("an interface event listener failed: ", e.what());
            } catch (...) {
                Log::Error("an interface event listener failed: unknown exception");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;  // shared, so a listener's own state lasts across calls
        std::weak_ptr<char> owner;
        bool owned;
    };

    ListenerId Add(Listener listener, std::weak_ptr<char> owner, bool owned) {
        const ListenerId id = nextId_++;
        listeners_.push_back(
            {id, std::make_shared<Listener>(std::move(listener)), std::move(owner), owned});
        return id;
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace crumble
