// The colour piece's four effects. Each is a timed sequence on the board that
// holds the board still (inRainbowDestroy) while trails fly to its targets,
// then clears them and ends with one FindMatches to refill the board.
//
// Every piece a sequence keeps across a wait is a Ref: a target or partner
// that another effect removed meanwhile reads empty and is passed over, so a
// sequence always reaches its end and releases the board.

#include <algorithm>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"
#include "services/ParticleManager.h"

namespace crumble {
namespace {

constexpr std::string_view kLaunchEffect = "Effects/Common/effect_same_fashe";
constexpr std::string_view kTrail = "Effects/Common/effect_same_fly1";
constexpr std::string_view kHitNormal = "Effects/Common/effect_same_shouji_normal";
constexpr std::string_view kHitBreaker = "Effects/Common/effect_same_shouji";
constexpr std::string_view kFlyEnd = "Effects/Common/effect_same_fly_end";
constexpr std::string_view kBlast = "Effects/Common/effect_rainbow_blast";
constexpr std::string_view kTwoCentre = "Effects/Common/effect_same_tow";
constexpr std::string_view kTwoBurst = "Effects/Common/effect_xiaochu_same_tow1";
constexpr std::string_view kSoundFly = "Sound/sound_rainbow_fly";
constexpr std::string_view kSoundBlast = "Sound/sound_tool_same_blast_2";
constexpr std::string_view kSoundWave = "Sound/sound_tool_bomb1";

constexpr float kRise = 0.5f;             // how far the colour piece lifts before it fires
constexpr int kRiseSortingOrder = 99;     // above every piece while it is lifted
constexpr double kLaunchInterval = 0.08;  // a trail leaves once this much time has gathered
constexpr float kTrailSpeed = 25;         // world units a second
constexpr float kBreakerTrailSpeed = 19;  // slower: each arrival changes a piece
constexpr double kTrailAfterArrival = 2;  // seconds a trail lingers at its target
constexpr double kBreakerHitSeconds = 3.5;
constexpr double kSetOffInterval = 0.09;  // between two converted pieces going off
constexpr float kMaskAlpha = 0.85f;
constexpr double kMaskIn = 0.15;
constexpr double kMaskOut = 1.5;
constexpr double kTwoCentreShow = 0.5;  // the centre effect alone
constexpr double kTwoBurstLead = 0.25;  // the burst, before the wave starts
constexpr float kWaveSpeed = 8;         // world units a second
constexpr float kWaveReachFactor = 1.5f;
constexpr float kWaveReachMargin = 5;
constexpr double kWaveSettle = 0.1;

// Which of the three single colour-piece effects a run is.
enum class RainbowKind { Destroy, WithBreaker, WithNothing };

// One single colour-piece effect's own state, kept in its sequence.
struct RainbowRun {
    RainbowKind kind = RainbowKind::Destroy;
    Ref<Item> rainbow;
    int color = 0;
    Ref<Item> swapItem;  // the partner; for the lone colour piece, the cookie it took the colour of
    ItemType changeTo = ItemType::None;
    std::vector<Ref<Item>> changeTypeList;  // targets not yet sent a trail
    int flyTrailItems = 0;
    Ticks timer = 0;
    float flySpeed = kTrailSpeed;
    Ease trailEase = Ease::InExpo;
    Vector3 rainbowPosition;
    Ref<GameObject> effectFashe;
    bool footclothSpread = false;
};

// What a trail needs at its arrival, held by value: the trail outlives
// nothing it does not own, so it keeps no reference into the sequence.
struct Arrival {
    RainbowKind kind;
    Ref<Board> board;
    Ref<Item> target;
    Ref<Node> cell;  // where the target stood when the trail left
    Ref<GameObject> trail;
    ItemType changeTo;
    bool footclothSpread;
};

GameObject* Spawn(std::string_view path, Vector3 at, Transform* parent = nullptr,
                  float destroyAfter = ParticleManager::kDestroyAfterTimed) {
    ParticleManager* pool = ParticleManager::Instance();
    return pool ? pool->SpawnParticle(path, at, parent, destroyAfter) : nullptr;
}

void Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

Vector3 PositionOf(const Item& piece) {
    return piece.transform().position();
}

bool OnCarpet(const Item* piece) {
    return piece && piece->node && piece->node->footcloth;
}

// Takes one entry out of the list, chosen uniformly at random.
Ref<Item> TakeRandom(std::vector<Ref<Item>>& list) {
    const auto at =
        static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(list.size())));
    Ref<Item> taken = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return taken;
}

void SetEffectItem(Board& board, Item& piece, GameObject* effect) {
    auto& entries = board.dictEffectItem;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry.first == &piece; });
    if (found != entries.end())
        found->second = effect;
    else
        entries.emplace_back(&piece, effect);
}

void RemoveEffectItem(Board& board, const Item& piece) {
    std::erase_if(board.dictEffectItem, [&](const auto& entry) { return entry.first == &piece; });
}

// The kinds a colour piece clears or converts.
bool RainbowTargetKind(const Item& piece) {
    return piece.IsCookie() || piece.IsBreaker() || piece.IsTimebomb() || piece.IsEgg() ||
           piece.IsButterfly();
}

// Appends every piece of the colour to changeItemsList, in cell order. A
// clearing effect marks its targets (so no match takes them meanwhile) and
// leaves out pieces already on their way out; the breaker effect takes all.
void CollectTargets(Board& board, int color, bool clearing) {
    for (Item* piece : board.GetListItem()) {
        if (!piece || piece->color != color || !RainbowTargetKind(*piece)) continue;
        if (clearing) {
            if (piece->destroying) continue;
            piece->destroyingRainbow = true;
        }
        board.changeItemsList.emplace_back(piece);
    }
}

// The colour piece lifts above the board. False when it cannot fire: already
// firing, or with no picture to lift (then the board is released at once).
bool Rise(Board& board, RainbowRun& run, bool clearEffectItems) {
    Item& rainbow = *run.rainbow;
    if (rainbow.rainbowDestroying) return false;
    if (!rainbow.ChildSpriteGameObject()) {
        board.inRainbowDestroy = false;
        return false;
    }
    rainbow.rainbowDestroying = true;
    board.inRainbowDestroy = true;
    if (clearEffectItems) board.dictEffectItem.clear();
    rainbow.SetChildSpriteLayer("UI");
    rainbow.SetChildSpriteSortingOrder(kRiseSortingOrder);
    Transform& lifted = rainbow.transform();
    Tween::MoveY(lifted, lifted.position().y + kRise, board.rainbowMoveUpTime)
        .SetEase(Ease::InOutSine);
    return true;
}

void LaunchEffect(RainbowRun& run) {
    if (!run.rainbow) return;
    if (GameObject* picture = run.rainbow->ChildSpriteGameObject())
        run.effectFashe = Spawn(kLaunchEffect, Vector3::zero(), &picture->transform(), 0);
}

void Arrive(const Arrival& arrival) {
    if (!arrival.target || !arrival.board) return;  // gone meanwhile: nothing to hit
    Item& piece = *arrival.target;
    switch (arrival.kind) {
        case RainbowKind::Destroy:
            SetEffectItem(*arrival.board, piece,
                          Spawn(kHitNormal, Vector3::zero(), &piece.transform(), 0));
            break;
        case RainbowKind::WithNothing:
            piece.rainbowHitEffect = Spawn(kHitNormal, Vector3::zero(), &piece.transform(), 0);
            break;
        case RainbowKind::WithBreaker:
            if (GameObject* hit = Spawn(kHitBreaker, PositionOf(piece), nullptr, 0))
                GameObject::Destroy(hit, kBreakerHitSeconds);
            // Fish, eggs and time bombs keep their own kind and go off as themselves.
            if (!piece.IsButterfly() && !piece.IsTimebomb() && !piece.IsEgg())
                piece.ChangeType(arrival.changeTo);
            break;
    }
    if (arrival.trail) GameObject::Destroy(arrival.trail.get(), kTrailAfterArrival);
    if (arrival.footclothSpread && arrival.cell) arrival.cell->FootclothSpread();
}

// Sends one trail to a target taken at random from the launch list.
void LaunchTrail(Board& board, RainbowRun& run) {
    const Ref<Item> target = TakeRandom(run.changeTypeList);
    if (!target) return;  // removed by another effect since it was chosen
    if (run.kind == RainbowKind::WithNothing) SetEffectItem(board, *target, nullptr);
    if (run.rainbow && run.kind != RainbowKind::Destroy)
        run.rainbowPosition = PositionOf(*run.rainbow);
    const Vector3 from = run.rainbow ? PositionOf(*run.rainbow) : run.rainbowPosition;
    GameObject* trail = Spawn(kTrail, from);
    if (run.flyTrailItems % 2 == 0) Play(kSoundFly);
    ++run.flyTrailItems;
    const Arrival arrival{run.kind,           &board, target, target->node, trail, run.changeTo,
                          run.footclothSpread};
    if (!trail) {
        Arrive(arrival);
        return;
    }
    const Vector3 to = PositionOf(*target);
    Tween::Move(trail->transform(), to, Vector3::Distance(from, to) / run.flySpeed)
        .SetEase(run.trailEase)
        .OnComplete([arrival] { Arrive(arrival); });
}

// One trail whenever more than the launch interval has gathered; the frame
// after a launch does not count towards the next.
Routine LaunchTrails(Board& board, RainbowRun& run) {
    run.timer = 0;
    run.changeTypeList = board.changeItemsList;
    const Ticks interval = SecondsToTicks(kLaunchInterval);
    while (!run.changeTypeList.empty()) {
        run.timer += Clock::Current().delta();
        if (run.timer > interval) {
            run.timer = 0;
            LaunchTrail(board, run);
            co_await WaitNextFrame{};
        }
        co_await WaitNextFrame{};
    }
}

// The colour piece goes off and leaves the board.
// The lone colour piece shows its end only while it is still there; the blast
// comes in every case.
void Finish(RainbowRun& run) {
    if (run.kind != RainbowKind::WithNothing || run.rainbow) {
        if (run.effectFashe) GameObject::Destroy(run.effectFashe.get());
        Spawn(kFlyEnd, run.rainbow ? PositionOf(*run.rainbow) : run.rainbowPosition);
        if (run.rainbow) {
            run.rainbowPosition = PositionOf(*run.rainbow);
            run.rainbow->Destroy(true, true);
        }
    }
    Play(kSoundBlast);
    Spawn(kBlast, run.rainbowPosition);
}

void DestroyPartner(const RainbowRun& run) {
    if (run.swapItem) run.swapItem->Destroy(false, true);
}

void Release(Board& board) {
    board.FindMatches();
    board.inRainbowDestroy = false;
}

// With no target the colour piece goes off alone, and the board is released
// in the same frame.
bool GoOffAlone(Board& board, RainbowRun& run) {
    if (!board.changeItemsList.empty()) return false;
    Finish(run);
    DestroyPartner(run);
    Release(board);
    return true;
}

// Clears every target in one frame, in random order. Each leaves the effect
// list first: in the bonus phase a listed piece refuses every destroy, so a
// target still listed when the level is won mid-effect would stay on the
// board for good, marked and unmatchable, with its line holding every
// resolve pass.
void ClearTargets(Board& board, RainbowRun& run) {
    while (!board.changeItemsList.empty()) {
        const Ref<Item> piece = TakeRandom(board.changeItemsList);
        if (!piece) continue;
        const Ref<Node> cell = piece->node;
        RemoveEffectItem(board, *piece);
        const Ref<GameObject> hit = piece->rainbowHitEffect;
        piece->Destroy(true, true);
        if (cell) cell->Blur();
        if (run.kind == RainbowKind::WithNothing && hit) GameObject::Destroy(hit.get());
    }
}

// Clears every piece of the run's colour, the partner's cell deciding the
// carpet with the colour piece's: trails to each, then all at once.
Routine ClearColour(Board& board, RainbowRun& run) {
    run.footclothSpread = OnCarpet(run.rainbow.get()) || OnCarpet(run.swapItem.get());
    CollectTargets(board, run.color, true);
    if (GoOffAlone(board, run)) co_return;
    co_await LaunchTrails(board, run);
    co_await Wait(board.rainbowDestroyDelay);
    ClearTargets(board, run);
    DestroyPartner(run);
    Finish(run);
    co_await Wait(board.rainbowDestroyDelay2);
    Release(board);
}

Routine RainbowDestroyRun(Board& board, RainbowRun run) {
    run.rainbowPosition = PositionOf(*run.rainbow);
    if (!Rise(board, run, true)) co_return;
    LaunchEffect(run);
    co_await ClearColour(board, run);
}

// A plain cookie on a cell that can hold pieces, chosen uniformly at random.
Item* ColourSource(const Board& board) {
    std::vector<Item*> cookies;
    for (const Ref<Node>& cell : board.nodes)
        if (cell && cell->CanStoreItem() && cell->item && cell->item->IsCookie())
            cookies.push_back(cell->item.get());
    if (cookies.empty()) return nullptr;
    return cookies[static_cast<std::size_t>(
        Random::Global().Range(0, static_cast<int>(cookies.size())))];
}

Routine RainbowWithNothingRun(Board& board, RainbowRun run) {
    run.rainbowPosition = PositionOf(*run.rainbow);
    if (!Rise(board, run, true)) co_return;
    LaunchEffect(run);
    Item* source = ColourSource(board);
    if (!source) {
        Finish(run);
        Release(board);
        co_return;
    }
    run.swapItem = source;
    run.color = source->color;
    co_await ClearColour(board, run);
}

// The converted targets go off one by one, each with its own effect; a bomb
// is armed first so it blasts twice. One removed meanwhile is passed over.
Routine SetOffTargets(Board& board) {
    while (!board.changeItemsList.empty()) {
        const Ref<Item> piece = TakeRandom(board.changeItemsList);
        if (!piece) continue;
        const Ref<Node> cell = piece->node;
        if (piece->IsBombBreaker()) piece->SetToSecondBomb();
        piece->Destroy(true, true);
        if (cell) cell->Blur();
        co_await Wait(kSetOffInterval);
    }
}

Routine RainbowWithBreakerRun(Board& board, RainbowRun run) {
    run.rainbowPosition = PositionOf(*run.rainbow);
    if (!Rise(board, run, false)) co_return;
    co_await Wait(board.waitTime);
    if (run.rainbow) run.rainbowPosition = PositionOf(*run.rainbow);
    LaunchEffect(run);
    run.footclothSpread = OnCarpet(run.rainbow.get()) || OnCarpet(run.swapItem.get());
    CollectTargets(board, run.color, false);
    if (GoOffAlone(board, run)) co_return;
    co_await LaunchTrails(board, run);
    co_await Wait(board.rainbowDestroyDelay);
    Finish(run);
    co_await SetOffTargets(board);
    DestroyPartner(run);
    co_await Wait(board.rainbowDestroyDelay2);
    Release(board);
}

// --- two colour pieces ---------------------------------------------------------

// The play scene's full-screen dimmer, when it has one.
Image* ScreenMask() {
    GameObject* canvas = GameObject::Find("CanvasFX");
    Transform* panel = canvas ? canvas->transform().Find("Panel") : nullptr;
    return panel ? panel->gameObject().GetComponent<Image>() : nullptr;
}

void DimScreen(Image* mask) {
    if (!mask) return;
    mask->gameObject().SetActive(true);
    mask->SetColor(Color(0, 0, 0, 0));
    Tween::Fade(*mask, kMaskAlpha, kMaskIn).SetEase(Ease::OutSine);
}

void LightScreen(Image* mask) {
    if (!mask) return;
    const Ref<GameObject> dimmer = &mask->gameObject();
    Tween::Fade(*mask, 0, kMaskOut).SetEase(Ease::InOutSine).OnComplete([dimmer] {
        if (dimmer) dimmer->SetActive(false);
    });
}

void HidePicture(Item* rainbow) {
    if (!rainbow || !rainbow->goSprite) return;
    if (auto* picture = rainbow->goSprite->GetComponent<SpriteRenderer>())
        picture->SetSprite(nullptr);
}

// The state of the growing wave.
struct Wave {
    Vector3 startPos;
    float effectRaidus = 0;
    float requiredRedius = 0;
    bool footclothSpread = false;
};

// A piece the wave reaches goes, unless it refuses an unforced destroy; an
// armed bomb among those then blasts from its own timer.
void HitByWave(const Wave& wave, Item& piece) {
    Node* cell = piece.node.get();
    if (!cell || !cell->item) return;
    if (wave.footclothSpread) cell->FootclothSpread();
    if (piece.Movable()) {
        if (Transform* picture = piece.transform().GetChild(0))
            picture->SetLocalPosition(Vector3::zero());
        if (piece.IsBombBreaker()) piece.SetToSecondBomb();
    }
    piece.Destroy(false, false);
}

void GrowWave(Board& board, Wave& wave) {
    wave.effectRaidus += kWaveSpeed * static_cast<float>(Time::deltaTime());
    for (std::size_t index = 0; index < board.nodes.size(); ++index) {
        Node* cell = board.nodes[index].get();
        if (!cell) continue;
        Item* piece = cell->item.get();
        const int order = static_cast<int>(index);
        const Vector3 at = cell->transform().position();
        if (!board.dictOrderNode.contains(order) &&
            Vector3::Distance(at, {wave.startPos.x, wave.startPos.y, at.z}) < wave.effectRaidus) {
            cell->Blur();
            board.dictOrderNode[order] = cell;
        }
        if (piece && !board.dictOrderItem.contains(order) &&
            Vector3::Distance(PositionOf(*piece), wave.startPos) < wave.effectRaidus) {
            board.dictOrderItem[order] = piece;
            HitByWave(wave, *piece);
        }
    }
}

// How far the wave goes: 1.5 times the first colour piece's distance from the
// board's centre, plus 5 units, measured across the board (pieces stand at a
// depth of their own, which must not lengthen the wave).
float WaveReach(const Board& board, Vector3 startPos) {
    const Vector3 centre = board.transform().TransformPoint(board.BoardCentre());
    const float across = Vector2::Distance({startPos.x, startPos.y}, {centre.x, centre.y});
    return across * kWaveReachFactor + kWaveReachMargin;
}

Routine TwoRainbowDestroyRun(Board& board, Ref<Item> item, Ref<Item> item2) {
    Image* found = ScreenMask();
    DimScreen(found);
    const Ref<Image> mask = found;
    Wave wave;
    wave.footclothSpread = OnCarpet(item.get()) || OnCarpet(item2.get());
    board.inRainbowDestroy = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundToolSameSame();
    wave.startPos = PositionOf(*item);
    const Vector3 other = item2 ? PositionOf(*item2) : wave.startPos;
    const Vector3 centerPos = (wave.startPos + other) * 0.5f;
    if (GameObject* centre = Spawn(kTwoCentre, centerPos)) {
        const bool sameColumn =
            item2 && item->node && item2->node && item->node->j == item2->node->j;
        if (sameColumn) centre->transform().SetEulerAngles({0, 0, 90});
    }
    HidePicture(item.get());
    HidePicture(item2.get());
    co_await Wait(kTwoCentreShow);
    Spawn(kTwoBurst, centerPos);
    LightScreen(mask.get());
    co_await Wait(kTwoBurstLead);
    Play(kSoundWave);
    for (const Ref<Item>& rainbow : {item, item2})
        if (rainbow) rainbow->Destroy(true, true);
    board.inBreakerEffect = true;
    wave.requiredRedius = WaveReach(board, wave.startPos);
    board.dictOrderItem.clear();
    board.dictOrderNode.clear();
    while (wave.effectRaidus < wave.requiredRedius) {
        GrowWave(board, wave);
        co_await WaitNextFrame{};
    }
    co_await Wait(kWaveSettle);
    board.inBreakerEffect = false;
    Release(board);
}

RainbowRun SingleRun(RainbowKind kind, Item* rainbow, int color, Item* swapItem) {
    RainbowRun run;
    run.kind = kind;
    run.rainbow = rainbow;
    run.color = color;
    run.swapItem = swapItem;
    return run;
}

}  // namespace

Vector3 Board::BoardCentre() const {
    if (Row() <= 0 || Column() <= 0) return Vector3::zero();
    return (NodeLocalPosition(0, 0) + NodeLocalPosition(Row() - 1, Column() - 1)) * 0.5f;
}

// Each sequence runs on the board and dies with it, so the board reference
// it keeps never outlives the board.

void Board::RainbowDestroy(Item* rainbow, int color, Item* swapItem) {
    if (!rainbow || rainbow->rainbowDestroying) return;
    StartRoutine(
        RainbowDestroyRun(*this, SingleRun(RainbowKind::Destroy, rainbow, color, swapItem)));
}

void Board::RainbowWithBreaker(Item* rainbow, ItemType changeTo, int color, Item* swapItem) {
    if (!rainbow || rainbow->rainbowDestroying) return;
    RainbowRun run = SingleRun(RainbowKind::WithBreaker, rainbow, color, swapItem);
    run.changeTo = changeTo;
    run.flySpeed = kBreakerTrailSpeed;
    run.trailEase = easyTypeSameFlyTrail;
    StartRoutine(RainbowWithBreakerRun(*this, std::move(run)));
}

void Board::RainbowWithNothing(Item* rainbow) {
    if (!rainbow || rainbow->rainbowDestroying) return;
    StartRoutine(
        RainbowWithNothingRun(*this, SingleRun(RainbowKind::WithNothing, rainbow, 0, nullptr)));
}

void Board::TwoRainbowDestroy(Item* item, Item* item2) {
    if (!item) return;
    StartRoutine(TwoRainbowDestroyRun(*this, item, item2));
}

}  // namespace crumble
