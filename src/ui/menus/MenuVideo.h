#pragma once

#include "platform/core/Ref.h"

namespace crumble {

class AndroidSDKManager;
class Button;

// The menus' side of the rewarded-video protocol: a panel asks with its own
// tag, and acts on a completion only when the tag is still its own.
namespace MenuVideo {

// Asks for a video as the requester `tag`; false when none was ready (the tag stays).
bool Request(int tag);
// The bridge when the video that completed was asked for with `tag`; null otherwise.
AndroidSDKManager* CompletedFor(int tag);
// The coin reward step for `button`'s video: the coins a second later (-1: the
// default 30), the summary, and the button put away.
void GiveCoins(AndroidSDKManager& ads, const Ref<Button>& button, int coins = -1);

}  // namespace MenuVideo

}  // namespace crumble
