#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

// Notification by name. A broadcast calls every listener of the name at once, in the order
// they subscribed, before it returns; a name nobody listens to is silent. Every listener is
// dropped when a scene finishes loading, so panels subscribe again when they start.
//
// The service lives on a persistent object of its own, made on the first subscription.
class MessageCenter : public Component {
public:
    using Callback = std::function<void()>;
    using ListenerId = std::uint64_t;  // 0 is never a listener

    MessageCenter() = default;
    MessageCenter(const MessageCenter&) = delete;

    static MessageCenter* Instance();

    static ListenerId AddListener(std::string_view name, Callback callback);
    // The listener goes with its owner: once the owner is destroyed it is never called again,
    // even when nobody removed it.
    static ListenerId AddListener(std::string_view name, const Component& owner, Callback callback);
    // Harmless when the listener is gone already. A listener removed during a broadcast is
    // not called by the rest of that broadcast; one added during a broadcast first hears the
    // next one.
    static void RemoveListener(std::string_view name, ListenerId id);
    static void Broadcast(std::string_view name);

    static std::size_t ListenerCount(std::string_view name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Listener {
        ListenerId id = 0;
        Callback callback;
        std::weak_ptr<char> owner;  // watched only when `owned`
        bool owned = false;
        bool removed = false;
    };
    using ListenerList = std::vector<std::shared_ptr<Listener>>;

    static MessageCenter* Obtain();
    ListenerId Add(std::string_view name, Listener listener);
    void Remove(std::string_view name, ListenerId id);
    void Send(std::string_view name);
    void DropAll();

    std::map<std::string, ListenerList, std::less<>> listeners_;
    ListenerId nextId_ = 1;
    int sceneLoadedId_ = 0;
};

}  // namespace crumble
