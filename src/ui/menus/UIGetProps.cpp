/*
 * Shows either a single item or a chest to open, depending on propType. A press on an item just
 * closes the panel. For a chest, the first press that counts grants a drawn booster, swaps the box
 * picture and starts two timed steps: FlyReward, which moves the prize and adds the coins, and
 * CloseSelf, which ends the panel. From then on isClicked makes OnClose do nothing.
 */
#include "ui/menus/UIGetProps.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sys/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/PanelPopIn.h"

namespace crumble {

void UIGetProps::Show() {
    PopIn(*this);
}

UIGetProps::UIGetProps() {
    // OnClose schedules the method by this string, so the two spellings must stay the same.
    BindCall("CloseSelf", &UIGetProps::CloseSelf);
}

std::pair<int, int> UIGetProps::EntriesFor(int r) {
    // A draw of 69 gives entries 0 to 2 and a draw of 70 gives entries 3 to 5, so the order of
    // propStructs decides which boosters are common.
    return r < kCommonChance ? std::pair{0, 3} : std::pair{3, 6};
}

void UIGetProps::GrantBooster(PropType kind, int amount) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    switch (kind) {
        case PropType::BeforeColRow:
            data->SetGameBeforeItemColRowBreaker(data->GameBeforeItemColRowBreaker() + amount);
            break;
        case PropType::BeforeBomb:
            data->SetGameBeforeItemBombBreaker(data->GameBeforeItemBombBreaker() + amount);
            break;
        case PropType::BeforeSame:
            data->SetGameBeforeItemRainbow(data->GameBeforeItemRainbow() + amount);
            break;
        case PropType::Hammer:
            data->SetSingleBoosterCount(data->SingleBoosterCount() + amount);
            break;
        case PropType::Bomb:
            data->SetBombBoosterCount(data->BombBoosterCount() + amount);
            break;
        case PropType::Same:
            data->SetSameBoosterCount(data->SameBoosterCount() + amount);
            break;
        default:
            break;
    }
}

void UIGetProps::Awake() {
    BaseUIPanel::Awake();
    imageProp = FindPart<Image>(transform(), "Content/Props/Image");
    textPropCount = FindPart<Text>(transform(), "Content/Props/Text");
    TransProps = transform().Find("Content/Props");
    TransPropMoveTarget = transform().Find("Content/TargetPos");
    if (Transform* box = transform().Find("Content/Giftbox")) goGiftbox = &box->gameObject();
}

void UIGetProps::Start() {
    BaseUIPanel::Start();
    // A chest keeps its prize hidden until OnClose opens it.
    if (IsChest() && TransProps) TransProps->gameObject().SetActive(false);
    const auto own =
        std::find_if(propStructs.begin(), propStructs.end(),
                     [this](const PropStruct& entry) { return entry.propType == propType; });
    // A kind without an entry in the table keeps the picture that the layout already has.
    if (own != propStructs.end() && imageProp) imageProp->SetSprite(own->propImage);
    if (textPropCount) textPropCount->SetText(std::to_string(amount));
    ShowGiftbox(false);
}

void UIGetProps::ShowGiftbox(bool opened) const {
    if (!goGiftbox) return;
    auto* picture = goGiftbox->GetComponent<Image>();
    const std::shared_ptr<Sprite>& sprite = opened ? Skin().opened : Skin().closed;
    if (picture != nullptr && sprite) picture->SetSprite(sprite);
}

// The press that opened the panel can fall in its first frame (a quick click
// is one frame): only presses after that open the chest.
void UIGetProps::Update() {
    if (!listening_) {
        listening_ = true;
        return;
    }
    if (Input::GetMouseButtonDown(0)) OnClose();
}

void UIGetProps::OnClose() {
    // Once a chest is open, further presses must not draw a second reward.
    if (isClicked) return;
    if (!IsChest()) {
        BaseUIPanel::OnClose();
        return;
    }
    DrawReward();
    ShowGiftbox(true);
    if (goGiftbox) Tween::PunchScale(goGiftbox->transform(), {0.2f, 0.2f, 0}, 0.4);
    isClicked = true;
    if (TransProps) {
        TransProps->gameObject().SetActive(true);
        // The prize starts at zero size so that the scale tween in FlyReward can grow it to 1.
        TransProps->SetLocalScale({0, 0, 0});
    }
    StartRoutine(FlyReward());
    // The delay of 2.0 s has to outlast the 1.0 s wait and the 0.6 s flight in FlyReward.
    Invoke("CloseSelf", kCloseDelay);
}

void UIGetProps::DrawReward() {
    const int r = Random::Global().Range(0, 100);
    const auto [first, last] = EntriesFor(r);
    // Cuts the group to the table's real size: with five entries a draw of 80 chooses between 3
    // and 4.
    const int available = std::min(last, static_cast<int>(propStructs.size()));
    // With no entry left in the group no booster is granted, but FlyReward still adds the coins.
    if (available <= first) return;
    const PropStruct& entry =
        propStructs[static_cast<std::size_t>(Random::Global().Range(first, available))];
    if (imageProp) imageProp->SetSprite(entry.propImage);
    if (textPropCount) textPropCount->SetText("x" + std::to_string(amount));
    GrantBooster(entry.propType, amount);
}

Routine UIGetProps::FlyReward() {
    co_await Wait(kOpenWait);
    if (TransProps) {
        if (TransPropMoveTarget) {
            Tween::Move(*TransProps, TransPropMoveTarget->position(), kFlightSeconds)
                .SetEase(Ease::OutBack);
        }
        Tween::Scale(*TransProps, 1.0f, kFlightSeconds).SetEase(Ease::OutBack);
    }
    if (GameDataManager* data = GameDataManager::Instance())
        data->SetCoinCount(data->CoinCount() + amount);
}

void UIGetProps::CloseSelf() {
    // Calls the base directly, because this class's own OnClose returns early once isClicked is
    // set.
    BaseUIPanel::OnClose();
}

}  // namespace crumble
