/*
 * Wraps the video calls of AndroidSDKManager so that a missing instance reads as no video.
 */
#include "ui/menus/MenuVideo.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AndroidSDKManager.h"

namespace crumble::MenuVideo {

bool Request(int tag) {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    return ads != nullptr && ads->RequestRewardedVideo(tag);
}

AndroidSDKManager* CompletedFor(int tag) {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    // A completion belongs to the caller only while indexads still holds its tag.
    return ads != nullptr && ads->indexads == tag ? ads : nullptr;
}

void GiveCoins(AndroidSDKManager& ads, const Ref<Button>& button, int coins) {
    // A button already gone is passed as an empty Ref.
    ads.ShowVideo(true, button ? Ref<GameObject>(&button->gameObject()) : Ref<GameObject>{}, "",
                  coins);
}

}  // namespace crumble::MenuVideo
