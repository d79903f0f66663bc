#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/storage/Prefs.h"
#include "platform/sys/Settings.h"

namespace crumble {

// The persistent services of the start scene, started the way the start scene starts them:
// the player-data service first, so everything after it finds the record. Holds the
// preference store open while it lives; on the way out the services go before the store.
// Make it after the App and before the first frame.
class CoreServices {
public:
    // Whether the settings let the services start: a save key of the wrong form stops the
    // start, since any other key would make the player's save look damaged. The error names
    // where the key came from, never the key.
    static Status Check(const Settings& settings);

    explicit CoreServices(const Settings& settings);
    ~CoreServices();
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

private:
    std::unique_ptr<Prefs> prefs_;
    std::vector<Ref<GameObject>> objects_;
};

}  // namespace crumble
