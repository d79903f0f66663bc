// The charge meter and the gift box: two rewards that turn an idle plain
// cookie into a colour piece while the level runs.

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "pieces/GiftBox.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rules/CollectFlight.h"
#include "services/AndroidSDKManager.h"
#include "services/BezierUtil.h"
#include "services/GameDataManager.h"
#include "services/ResMgr.h"
#include "services/Util.h"
#include "services/VideoADData.h"
#include "services/Yielders.h"
#include "ui/ingame/UIBottom.h"

namespace crumble {
namespace {

// Used when the board's own need is zero or negative.
constexpr int kDefaultChargeNeed = 200;
constexpr std::string_view kChargeOrb = "Effects/Common/effect_juneng_fly";
constexpr std::string_view kRainbowIcon = "Prefabs/Target/target_same";
constexpr std::string_view kGiftBox = "Prefabs/SpineAnim/Lihe";
constexpr float kOrbDepth = 80;
constexpr double kOrbFlight = 1;
// Seconds the orb stays after it arrives, passed to Destroy as its delay.
constexpr double kOrbLinger = 0.5;
constexpr float kIconDepth = -19;
constexpr float kIconSpeed = 15;  // units a second
constexpr float kIconBend = 1.5f;
constexpr int kIconOrder = 111;
constexpr int kGiftPathPoints = 20;
constexpr float kGiftSpeed = 90;  // units a second along the path
// The box gives a colour piece above this number: 6 moves left start the conversion, 5 bring the
// coin tip.
constexpr int kGiftMinimumMoves = 5;

// Returns null when the template doesn't load, so callers test the result and carry on without the
// picture.
GameObject* MakeObject(std::string_view path, Vector3 at) {
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    if (!prefab) return nullptr;
    GameObject* made = prefab->Instantiate();
    made->transform().SetPosition(at);
    return made;
}

// Compares addresses, so an entry whose piece has gone matches nothing.
bool Converting(const std::vector<Ref<Item>>& targets, const Item& piece) {
    return std::any_of(targets.begin(), targets.end(),
                       [&piece](const Ref<Item>& entry) { return entry.get() == &piece; });
}

// A plain cookie at rest in a cell that holds pieces, with nothing pending.
bool Convertible(const Item& piece) {
    return piece.IsCookie() && piece.node && piece.node->CanStoreItem() && !piece.destroying &&
           !piece.toBeDestroy && !piece.swapping && !piece.dropping &&
           piece.Next() == ItemType::None;
}

// The icon flies over the play screen's bars.
void ShowOverBars(GameObject& icon, int renderLayer) {
    Util::SetLayerRecursively(icon, renderLayer);
    for (SpriteRenderer* sprite : icon.GetComponentsInChildren<SpriteRenderer>(true)) {
        sprite->SetSortingLayerName("UI");
        sprite->SetSortingOrder(kIconOrder);
    }
}

}  // namespace

// --- the meter ----------------------------------------------------------------------------------

void Board::SetChargePoint(int value) {
    // The need is divided by below, so it has to be positive first.
    if (MagicChargeNeed <= 0) MagicChargeNeed = kDefaultChargeNeed;
    const int old = chargePoint;
    chargePoint = value;
    // One call pays for one conversion at most: 450 points against a need of 200 leave 250 and
    // start a single icon. While a conversion runs, points pile up past the need, and the first
    // call after it ends starts the next one.
    if (value >= MagicChargeNeed && !inMagicCharging) {
        chargePoint = value - MagicChargeNeed;
        StartRoutine(MagicChargeCompleteCoroutine());
    }
    const auto need = static_cast<float>(MagicChargeNeed);
    // Growth is taken from the value before the need comes off. Going from 190 to 210 of 200 adds
    // 0.1 to the meter, although the stored points fall to 10.
    const float grown = static_cast<float>(value) / need - static_cast<float>(old) / need;
    // The bottom bar's meter drains it into its fill and wraps at 1.
    if (bottomUI) bottomUI->magicToolProgressFillAmountAdd += grown;
}

void Board::AddChargePoint(int count, Vector3 startPos) {
    // The state is tested before the flight alone; an orb already on its way when the level ends
    // still adds its charge.
    if (state == GameState::BonusTime || state == GameState::GameFailed ||
        state == GameState::GameWin)
        return;
    StartRoutine([this, count, startPos]() -> Routine {
        // The orb flies to the meter's centre on the bottom bar; a board
        // without a play screen still takes the charge after the flight.
        Vector3 meter = bottomUI && bottomUI->effectCenter
                            ? bottomUI->effectCenter->transform().position()
                            : startPos;
        // Both ends share one depth, so the orb moves in a plane.
        meter.z = kOrbDepth;
        const Ref<GameObject> orb(MakeObject(kChargeOrb, {startPos.x, startPos.y, kOrbDepth}));
        if (orb) Tween::Move(orb->transform(), meter, kOrbFlight).SetEase(Ease::InOutSine);
        // The wait doesn't depend on the orb, so the charge arrives at the same moment without a
        // picture.
        co_await Yielders::Get(static_cast<float>(kOrbFlight));
        if (orb) GameObject::Destroy(orb.get(), kOrbLinger);
        // The points are read after the wait, so orbs in flight together add up instead of
        // overwriting one another.
        SetChargePoint(ChargePoint() + count);
        if (bottomUI) bottomUI->OnHit();
    });
}

// Starts the same conversion as a full meter, but takes nothing off the charge points.
void Board::OnMagicChargeComplete() {
    StartRoutine(MagicChargeCompleteCoroutine());
}

// Rebuilds the list of convertible cookies and draws one at random, or returns null when there is
// none. Cookies that another icon is flying to are left out, so the meter and the gift box can't
// pick the same one at the same time.
Item* Board::GetCanChangeTypeCookieItem() {
    canChangeTypeCookieItem.clear();
    std::erase_if(magicChargeTargets, [](const Ref<Item>& entry) { return !entry; });
    for (const Ref<Node>& cell : nodes) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (piece && Convertible(*piece) && !Converting(magicChargeTargets, *piece))
            canChangeTypeCookieItem.emplace_back(piece);
    }
    if (canChangeTypeCookieItem.empty()) return nullptr;
    // The size itself is passed as the upper bound, which relies on Range leaving that bound out.
    const int last = static_cast<int>(canChangeTypeCookieItem.size());
    return canChangeTypeCookieItem[static_cast<std::size_t>(Random::Global().Range(0, last))].get();
}

// The board's own position stands in when there is no meter. ConvertToRainbow replaces the depth
// in either case.
Routine Board::MagicChargeCompleteCoroutine() {
    // The icon starts at the centre of the bottom bar's meter.
    const Vector3 meter =
        bottomUI && bottomUI->imageMagicToolProgress
            ? Util::GetUIItemPosition(bottomUI->imageMagicToolProgress->gameObject())
            : transform().position();
    return ConvertToRainbow(meter, Layers::UI);
}

// --- the gift box ------------------------------------------------------------------------------

void Board::GiftboxCounterDown(Vector3 startPos) {
    // Once the flag is set, further calls do nothing.
    if (generatedGiftbox) return;
    giftboxCounter -= 1;
    // A counter of 3 lets the third call through.
    if (giftboxCounter > 0) return;
    // Set before the video tests, so a refusal there also uses up the box: the next call returns
    // at the top while the flag stands.
    generatedGiftbox = true;
    AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    if (!bridge || !data || !bridge->HasVideo() || !data->CanShowVideo(VideoADPosition::Gift))
        return;
    data->ShowVideo(VideoADPosition::Gift);
    StartRoutine(GenerateGiftBoxCoroutine(startPos));
}

// Unless the scene names a spot, the box lands on the bottom bar's gift button.
Vector3 Board::GiftboxSpawnPosition() const {
    if (giftboxSpawnPoint) return giftboxSpawnPoint->transform().position();
    if (bottomUI && bottomUI->btnGiftbox)
        return Util::GetUIItemPosition(bottomUI->btnGiftbox->gameObject());
    return transform().position();
}

Routine Board::GenerateGiftBoxCoroutine(Vector3 startPos) {
    Log::Info("GenerateGiftBoxCoroutine");
    const Ref<GameObject> box(MakeObject(kGiftBox, startPos));
    if (!box) co_return;
    // The bottom bar's gift button opens it.
    if (bottomUI) bottomUI->SetGiftbox(box->GetComponent<GiftBox>());
    // The middle point of the curve lies 2 to 5 units to the left of the start, so the box swings
    // out before it heads for its spot.
    const float bend = Random::Global().Range(-5.0f, -2.0f);
    std::vector<Vector3> path = BezierUtil::GetPath(
        kGiftPathPoints, startPos, startPos + Vector3{bend, 0, 0}, GiftboxSpawnPosition());
    // The length is summed along the points to give the same average speed on short and long
    // paths: 45 units take half a second. This has to come before the path is moved into the
    // tween.
    float length = 0;
    Vector3 from = startPos;
    for (const Vector3& point : path) {
        length += (point - from).magnitude();
        from = point;
    }
    Tween::Path(box->transform(), std::move(path), length / kGiftSpeed).SetEase(Ease::InOutFlash);
    co_await Yielders::FixedUpdate();
}

void Board::GiftboxOpen() {
    if (moveLeft > kGiftMinimumMoves) {
        StartRoutine(GiftboxOpenCoroutine());
        return;
    }
    // Too few moves for a colour piece to help: coins instead.
    if (bottomUI) bottomUI->ShowCoinTip();
}

Routine Board::GiftboxOpenCoroutine() {
    const Vector3 spot = GiftboxSpawnPosition();
    return ConvertToRainbow({spot.x, spot.y, kIconDepth}, Layers::UI2);
}

// --- the conversion both share -----------------------------------------------------------------

Routine Board::ConvertToRainbow(Vector3 start, int renderLayer) {
    // A count as well as a flag, because the meter and the gift box can convert at the same time;
    // the flag falls when the last of them ends.
    ++magicChargings;
    inMagicCharging = true;
    start.z = kIconDepth;
    const Ref<GameObject> icon(MakeObject(kRainbowIcon, start));
    if (icon) ShowOverBars(*icon, renderLayer);
    Ref<Item> target(GetCanChangeTypeCookieItem());
    Vector3 from = start;
    while (target) {
        // Reserved before the first wait, so a conversion that runs meanwhile picks another
        // cookie.
        magicChargeTargets.push_back(target);
        const Vector3 to = target->node->WorldPosition();
        // The goal is read once. A cookie that moves away isn't followed; the test after the
        // flight finds out whether it can still be changed.
        CollectFlight flight(from, to, kIconSpeed, kIconBend);
        while (!flight.Over()) {
            // The flight is stepped even without an icon, which keeps the timing of the change.
            const Vector3 at = flight.Step(static_cast<float>(Time::deltaTime()));
            if (icon) icon->transform().SetPosition(at);
            co_await Yielders::FixedUpdate();
        }
        // The reservation ends on each landing, whether or not the cookie is still there, so it
        // can't block later picks.
        std::erase_if(magicChargeTargets,
                      [&target](const Ref<Item>& entry) { return !entry || entry == target; });
        // A target that went or changed while the icon flew is picked again.
        if (target && Convertible(*target)) break;
        // The icon flies on from where it is, not from the meter again.
        from = to;
        target = GetCanChangeTypeCookieItem();
    }
    if (icon) GameObject::Destroy(icon.get());
    if (target) {
        // The successor is set first, so the piece already carries it when it is destroyed.
        target->SetNext(ItemType::CookieRainbow);
        target->Destroy(false, true);
    }
    // Reached with no target as well: the reward then ends without a change, and the flag still
    // comes down.
    magicChargings = std::max(magicChargings - 1, 0);
    inMagicCharging = magicChargings > 0;
}

}  // namespace crumble
