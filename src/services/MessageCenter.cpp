/*
 * Delivers named messages to the callbacks registered for them, through a single component in the
 * current world. Adding a listener creates that component when needed; broadcasting, removing and
 * counting do nothing without it. Listeners are called in the order they were added, and all are
 * dropped when a scene loads or the component is destroyed. A broadcast works on a copy of the
 * list and skips entries that have lapsed meanwhile, so callbacks may add or remove listeners
 * freely.
 */
#include "services/MessageCenter.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace crumble {
namespace {

// The owner's token counts only for a listener added with an owner; one added without stays until
// it is removed or dropped.
bool Gone(const auto& listener) {
    return listener->removed || (listener->owned && listener->owner.expired());
}

}  // namespace

MessageCenter* MessageCenter::Instance() {
    return SingleInstance<MessageCenter>::Get();
}

MessageCenter* MessageCenter::Obtain() {
    if (MessageCenter* center = Instance()) return center;
    if (World::TryCurrent() == nullptr) {
        Log::Error("MessageCenter: there is no world to keep listeners in");
        return nullptr;
    }
    GameObject::Create("MessageCenter")->AddComponent<MessageCenter>();
    // Awake is what claims the single-instance slot, so the slot is asked again instead of
    // returning the new component directly.
    return Instance();
}

void MessageCenter::Awake() {
    // An instance that fails to claim the slot stops here and never subscribes to scene loads.
    if (!SingleInstance<MessageCenter>::Claim(*this)) return;
    sceneLoadedId_ = World::Current().scenes().AddSceneLoaded(
        [self = Ref<MessageCenter>(this)](const std::string&) {
            if (self) self->DropAll();
        });
}

void MessageCenter::OnDestroy() {
    // Only the holder has a subscription and a slot to give back; destroying another instance must
    // not disturb them.
    if (!SingleInstance<MessageCenter>::Holds(*this)) return;
    World::Current().scenes().RemoveSceneLoaded(sceneLoadedId_);
    DropAll();
    SingleInstance<MessageCenter>::Release(*this);
}

MessageCenter::ListenerId MessageCenter::AddListener(std::string_view name, Callback callback) {
    MessageCenter* center = Obtain();
    if (center == nullptr) return 0;
    Listener listener;
    listener.callback = std::move(callback);
    return center->Add(name, std::move(listener));
}

MessageCenter::ListenerId MessageCenter::AddListener(std::string_view name, const Component& owner,
                                                     Callback callback) {
    MessageCenter* center = Obtain();
    if (center == nullptr) return 0;
    Listener listener;
    listener.callback = std::move(callback);
    // The listener lapses once this token expires, so the owner need not call RemoveListener
    // before it goes away.
    listener.owner = owner.lifetimeToken();
    listener.owned = true;
    return center->Add(name, std::move(listener));
}

void MessageCenter::RemoveListener(std::string_view name, ListenerId id) {
    if (MessageCenter* center = Instance()) center->Remove(name, id);
}

void MessageCenter::Broadcast(std::string_view name) {
    if (MessageCenter* center = Instance()) center->Send(name);
}

std::size_t MessageCenter::ListenerCount(std::string_view name) {
    const MessageCenter* center = Instance();
    if (center == nullptr) return 0;
    const auto it = center->listeners_.find(name);
    if (it == center->listeners_.end()) return 0;
    // Lapsed listeners can remain in the list until the next broadcast of the name, so they are
    // left out of the count.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const auto& l) { return !Gone(l); }));
}

MessageCenter::ListenerId MessageCenter::Add(std::string_view name, Listener listener) {
    // Calling an empty std::function would throw at each broadcast, so it is refused here and 0 is
    // returned.
    if (!listener.callback) {
        Log::Error("MessageCenter: an empty listener for '", name, "' was not added");
        return 0;
    }
    listener.id = nextId_++;
    // Copied out first, because the listener is moved into the list below.
    const ListenerId id = listener.id;
    auto it = listeners_.find(name);
    if (it == listeners_.end()) it = listeners_.emplace(std::string(name), ListenerList{}).first;
    it->second.push_back(std::make_shared<Listener>(std::move(listener)));
    return id;
}

void MessageCenter::Remove(std::string_view name, ListenerId id) {
    const auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    std::erase_if(it->second, [id](const std::shared_ptr<Listener>& l) {
        if (l->id != id) return false;
        l->removed = true;  // a broadcast under way holds it still and must skip it
        return true;
    });
    if (it->second.empty()) listeners_.erase(it);
}

// The copied list shares ownership of the listeners, so a callback that removes itself stays alive
// while it runs. One added during the broadcast is first called by the next.
void MessageCenter::Send(std::string_view name) {
    const auto it = listeners_.find(name);
    if (it == listeners_.end()) return;
    // The listeners as they stand now: the list may change while they run.
    const ListenerList snapshot = it->second;
    // A callback may destroy this component; the reference is tested after each call, before any
    // member is touched again.
    const Ref<MessageCenter> self(this);
    for (const std::shared_ptr<Listener>& listener : snapshot) {
        if (Gone(listener)) continue;
        // Caught per listener, so one that throws does not keep the rest from being called.
        try {
            listener->callback();
        } catch (const std::exception& e) {
            Log::Error("MessageCenter: a listener of '", name, "' failed: ", e.what());
        } catch (...) {
            Log::Error("MessageCenter: a listener of '", name, "' failed");
        }
        if (!self) return;
    }
    // Listeners whose owner went away are forgotten here.
    const auto list = listeners_.find(name);
    // The name is looked up afresh because callbacks may have erased its entry, which would leave
    // the earlier iterator invalid.
    if (list == listeners_.end()) return;
    std::erase_if(list->second, [](const std::shared_ptr<Listener>& l) { return Gone(l); });
    if (list->second.empty()) listeners_.erase(list);
}

// Marks each listener before clearing, since a broadcast under way still holds them in its copy
// and would otherwise go on calling them.
void MessageCenter::DropAll() {
    for (auto& [name, list] : listeners_) {
        for (const auto& listener : list) listener->removed = true;
    }
    listeners_.clear();
}

}  // namespace crumble
