#include "game/CoreServices.h"

#include "game/GameComponents.h"
#include "platform/app/AdOverlay.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/sys/AdService.h"
#include "platform/sys/NativeLayer.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/MessageCenter.h"
#include "services/ResMgr.h"
#include "services/SpineManager.h"
#include "services/SpriteSpineManager.h"

namespace crumble {
namespace {

GameDataManager::Setup PlayerDataSetup(const Settings& settings) {
    Result<GameDataManager::Setup> setup = GameDataManager::SetupFrom(settings);
    if (setup) return std::move(setup).value();
    // The start stops before this (Check); should it not, a key that is no key keeps the
    // service away from the save file rather than reading it with another one.
    Log::Error("player data: ", setup.error());
    return {Files::PlatformDataFolder(settings), "refused",
            GameDataManager::SwitchesFrom(settings)};
}

}  // namespace

Status CoreServices::Check(const Settings& settings) {
    const Result<std::string> key = GameDataManager::SaveKeyFrom(settings);
    return key ? Status{} : Status::Failure(key.error());
}

CoreServices::CoreServices(const Settings& settings)
    : prefs_(std::make_unique<Prefs>(Files(Files::PlatformDataFolder(settings)))) {
    RegisterGameComponents();
    GameObject* playerData = GameObject::Create("GameDataManager");
    playerData->AddComponent<GameDataManager>(PlayerDataSetup(settings));
    objects_.emplace_back(playerData);
    GameObject* messages = GameObject::Create("MessageCenter");
    messages->AddComponent<MessageCenter>();
    objects_.emplace_back(messages);
    // The loader before the audio, whose rule table it fills at the first frame.
    GameObject* loader = GameObject::Create("ResMgr");
    loader->AddComponent<ResMgr>();
    objects_.emplace_back(loader);
    GameObject* audio = GameObject::Create("AudioManager");
    audio->AddComponent<AudioManager>();
    objects_.emplace_back(audio);
    // The phone's side, played by stand-ins, before the bridge that talks to it.
    GameObject* ads = GameObject::Create("AdService");
    ads->AddComponent<AdService>(AdService::OptionsFrom(settings));
    ads->AddComponent<AdOverlay>();
    objects_.emplace_back(ads);
    GameObject* native = GameObject::Create("NativeLayer");
    native->AddComponent<NativeLayer>(Files::PlatformDataFolder(settings));
    objects_.emplace_back(native);
    // The skeleton pools of the menus and of the board.
    GameObject* spines = GameObject::Create("SpineManager");
    spines->AddComponent<SpineManager>();
    objects_.emplace_back(spines);
    GameObject* pieceSpines = GameObject::Create("SpriteSpineManager");
    pieceSpines->AddComponent<SpriteSpineManager>();
    objects_.emplace_back(pieceSpines);
    GameObject* bridge = GameObject::Create("AndroidSDKManager");
    bridge->AddComponent<AndroidSDKManager>(AndroidSDKManager::SetupFrom(settings));
    objects_.emplace_back(bridge);
}

CoreServices::~CoreServices() {
    for (const Ref<GameObject>& object : objects_) {
        if (object) GameObject::DestroyImmediate(object.get());
    }
}

}  // namespace crumble
