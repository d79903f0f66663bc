/*
 * Builds the model's list of level targets from the [target] text and the loaded board.
 * LoadTargets adds the automatic targets first, then walks the table of explicit keys, where some
 * rows are dropped depending on what the list already holds. LoadJellyOrBear belongs after it,
 * because an empty list there counts as a request for a jelly or bear target. The methods share
 * model_.gameTargetData: each one appends to it, and Has and HasMetTarget search it. The item,
 * oil, lock and jelly layers must be filled before anything is counted.
 */
#include "level/LevelTargetReader.h"

#include <algorithm>

#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"
#include "services/Configure.h"

namespace crumble {
namespace {

// These two stand in the colour argument of a GameTarget: kAuto for amounts counted by LoadAuto,
// kNone for targets without a colour.
constexpr int kAuto = GameTarget::kCountedFromBoard;
constexpr int kNone = GameTarget::kColourless;

// Works as a range test, so the stone layers have to stay together in ItemTypes::Value order. A
// new kind with a value between the two ends would be counted as stone.
bool IsStoneLayer(ItemType kind) {  // StoneOil does not count
    return ItemTypes::Value(kind) >= ItemTypes::Value(ItemType::Stone1Layer) &&
           ItemTypes::Value(kind) <= ItemTypes::Value(ItemType::Stone5Layer);
}
// Gives CountKinds a plain function pointer of the type it takes.
bool IsCoconut(ItemType kind) {
    return ItemTypes::IsCoconut(kind);
}
bool IsHardStone(ItemType kind) {
    return kind == ItemType::HardStone;
}

using Kind = LevelTargetReader::Kind;
// These four rows have names of their own because LoadTargets compares keys with them to decide
// which rows may be dropped. The table below includes the same constants, so key and rule cannot
// drift apart.
const Kind kStone{"target_stone_0", GameTargetType::Stone, ItemType::None, 0, Configure::Stone1};
const Kind kOil{"target_oil", GameTargetType::Oil, ItemType::None, 0, Configure::Oil1};
const Kind kCoconut{"target_movestone", GameTargetType::Coconut, ItemType::None, 0,
                    Configure::Coconut1};
const Kind kMoveStaticStone{"target_move_static_stone", GameTargetType::MoveStaticStone,
                            ItemType::None, 0, Configure::TargetSpriteMoveStaticStone};

}  // namespace

// The cookie keys count from 0 but their colours from 1: "target_s0" makes a target of colour 1
// and "target_s5" one of colour 6.
const std::vector<Kind>& LevelTargetReader::ExplicitKinds() {
    static const std::vector<Kind> kinds = {
        {"target_s0", GameTargetType::Cookie, ItemType::None, 1, Configure::Cookie1},
        {"target_s1", GameTargetType::Cookie, ItemType::None, 2, Configure::Cookie2},
        {"target_s2", GameTargetType::Cookie, ItemType::None, 3, Configure::Cookie3},
        {"target_s3", GameTargetType::Cookie, ItemType::None, 4, Configure::Cookie4},
        {"target_s4", GameTargetType::Cookie, ItemType::None, 5, Configure::Cookie5},
        {"target_s5", GameTargetType::Cookie, ItemType::None, 6, Configure::Cookie6},
        kStone,
        kOil,
        kCoconut,
        {"target_s12", GameTargetType::Cat, ItemType::Cat1, 1, Configure::Cat1},
        {"target_s13", GameTargetType::Cat, ItemType::Cat2, 2, Configure::Cat2},
        {"target_lock", GameTargetType::Lock, ItemType::None, kNone, Configure::Lock1},
        {"target_chocolate", GameTargetType::Chocolate, ItemType::None, kNone,
         Configure::chocolate1},
        {"target_firefly", GameTargetType::Firefly, ItemType::None, kNone,
         Configure::FireflyPrefab},
        {"target_bomb", GameTargetType::Bomb, ItemType::None, kNone, Configure::TargetBombPrefab},
        {"target_line", GameTargetType::Line, ItemType::None, kNone, Configure::TargetLinePrefab},
        {"target_same", GameTargetType::Same, ItemType::None, kNone, Configure::TargetSamePrefab},
        kMoveStaticStone,
    };
    return kinds;
}

// --- the whole list ------------------------------------------------------------------

void LevelTargetReader::LoadTargets() {
    // Only an absent section throws. Past this point text_ holds a value, which LoadAuto relies on
    // when it dereferences it.
    if (!text_) {
        LevelLoadError error("the file has no [target] section");
        error.SetSection("target");
        throw error;
    }
    // Has to come before the loop, whose skip rules look for the targets added here.
    LoadAuto();
    // Stones and oil yield to any met target; stones, oil, coconuts and movable
    // stones yield to an automatic target of their kind.
    for (const Kind& kind : ExplicitKinds()) {
        const bool yieldsToMet = kind.key == kStone.key || kind.key == kOil.key;
        const bool yieldsToSame =
            yieldsToMet || kind.key == kCoconut.key || kind.key == kMoveStaticStone.key;
        // If "target_movestone_auto" has already added a Coconut target, an amount written under
        // "target_movestone" is not even read. Each of the four yielding types has one row in the
        // table, so a match here comes from before the loop.
        if (yieldsToSame && Has(kind.type)) continue;
        // Concerns stones and oil alone; coconuts and movable stones are still added next to a
        // target of amount 0.
        if (yieldsToMet && HasMetTarget()) continue;
        LoadTarget(kind);
    }
}

void LevelTargetReader::LoadTarget(const Kind& kind) {
    const std::optional<std::string> value = ConfigReader::ReadKey(text_, kind.key);
    // A key that is absent or empty asks for no target.
    if (!value || value->empty()) return;
    const std::optional<int> amount = LevelText::ParseInt(*value);
    if (!amount) {
        LevelLoadError error(LevelLoadError::Quoted(*value) + " is not an integer");
        error.SetSection("target/" + std::string(kind.key));
        throw error;
    }
    // A written 0 or negative amount is accepted but adds nothing, so explicit rows do not create
    // targets that are already met.
    if (*amount <= 0) return;
    model_.AddTarget(
        GameTarget(kind.type, kind.itemType, kind.color, *amount, std::string(kind.spritePath)));
}

// --- automatic targets ------------------------------------------------------------------

// The keys are found anywhere in the section's text, even in a disabled tag.
void LevelTargetReader::LoadAuto() {
    const std::string_view text = *text_;
    // Only the presence of the key text matters; the value written with it is not looked at.
    const auto asked = [&](std::string_view key) { return LevelText::Contains(text, key); };
    // Runs before the stone check on purpose of order: fireflies with no layers add a target of
    // amount 0, and HasMetTarget then keeps the automatic stone target out.
    if (asked("target_firefly_auto")) LoadAutoFirefly();
    if (asked("target_stone_0_auto") && !Has(GameTargetType::Stone) && !HasMetTarget()) {
        LoadAutoCount(GameTargetType::Stone, Configure::Stone1, CountKinds(&IsStoneLayer));
    }
    // Coconuts and hard stones check only for a target of their own kind, so a met target does not
    // hold them back as it does stones.
    if (asked("target_movestone_auto") && !Has(GameTargetType::Coconut)) {
        LoadAutoCount(GameTargetType::Coconut, Configure::Coconut1, CountKinds(&IsCoconut));
    }
    if (asked("target_hardstone1_auto") && !Has(GameTargetType::HardStone)) {
        LoadAutoCount(GameTargetType::HardStone, Configure::TargetSpriteHardStone,
                      CountKinds(&IsHardStone));
    }
    if (asked("target_oil_auto")) {
        // Set as soon as the key is found, even when the board has no oil and LoadAutoCount adds
        // no target.
        model_.AutoOilTarget = true;
        const auto& oil = model_.oilLayerData;
        LoadAutoCount(GameTargetType::Oil, Configure::Oil1,
                      static_cast<int>(std::count_if(
                          oil.begin(), oil.end(), [](OilType o) { return o != OilType::None; })));
    }
    // Counts the cells that carry a lock, not the strength of it: a Lock2 cell adds 1, just like
    // Lock1.
    if (asked("target_lock_auto")) {
        const auto& locks = model_.lockLayerData;
        LoadAutoCount(GameTargetType::Lock, Configure::Lock1,
                      static_cast<int>(std::count_if(locks.begin(), locks.end(), [](LockType l) {
                          return l != LockType::None;
                      })));
    }
    if (asked("target_move_static_stone_auto")) {
        int count = 0;
        for (std::size_t k = 0; k < model_.itemLayerData.size(); ++k) {
            // Unlike the counts made through CountKinds, this one takes only cells whose mapValue
            // is 1. An item beyond the end of mapValue is treated as off the board.
            const bool onCell = k < model_.mapValue.size() && model_.mapValue[k] == 1;
            // The conditional covers the whole "and" expression, so a cell adds 1 only when both
            // tests hold.
            count += onCell && ItemTypes::IsMoveStaticStone(model_.itemLayerData[k]) ? 1 : 0;
        }
        LoadAutoCount(GameTargetType::MoveStaticStone, Configure::TargetSpriteMoveStaticStone,
                      count);
    }
}

void LevelTargetReader::LoadAutoFirefly() {
    // Tells a board without firefly boxes from one whose boxes have layers adding up to 0. The
    // first adds no target, the second adds one of amount 0.
    bool any = false;
    int layers = 0;
    for (const ItemData& record : model_.itemDetailedInfomation) {
        if (record.type != ItemType::FireflyBox) continue;
        any = true;
        // The amount is the sum of layers, not the number of boxes: boxes of 2 and 3 layers make a
        // target of 5.
        layers += record.layerNumber;
    }
    if (!any) return;
    model_.AddTarget(
        GameTarget(GameTargetType::Firefly, kAuto, layers, std::string(Configure::FireflyPrefab)));
}

void LevelTargetReader::LoadAutoCount(GameTargetType type, std::string_view sprite, int count) {
    // Nothing on the board means no target at all, so this path does not produce a target of
    // amount 0.
    if (count <= 0) return;
    model_.AddTarget(GameTarget(type, kAuto, count, std::string(sprite)));
}

// Goes through the whole item layer without asking whether a cell is on the board.
int LevelTargetReader::CountKinds(bool (*test)(ItemType)) const {
    return static_cast<int>(
        std::count_if(model_.itemLayerData.begin(), model_.itemLayerData.end(), test));
}

// Any amount counts as present, 0 included.
bool LevelTargetReader::Has(GameTargetType type) const {
    return std::any_of(model_.gameTargetData.begin(), model_.gameTargetData.end(),
                       [type](const auto& target) { return target->type == type; });
}

bool LevelTargetReader::HasMetTarget() const {
    return std::any_of(model_.gameTargetData.begin(), model_.gameTargetData.end(),
                       [](const auto& target) { return target->amount == 0; });
}

// --- jelly or bears ------------------------------------------------------------------

// Asked for by the clean_jelly flag, or the level's only target; a bear grid
// with letters makes it a bear target, else the jelly cells count.
void LevelTargetReader::LoadJellyOrBear(const ConfigReader::Ints& jelly) {
    // The empty list is tested at the moment of the call, so calling this before LoadTargets would
    // make jelly or bears a target of nearly any level.
    const bool asked =
        ConfigReader::ReadKeyBool(text_, "clean_jelly") || model_.gameTargetData.empty();
    // The jelly grid is required for bears too: without it neither kind of target is made.
    if (!asked || !jelly || jelly->empty()) return;
    const std::vector<std::string>& bears = model_.bearTypes_;
    if (!bears.empty()) {
        // Cells holding "0", "1" or "2" are not bears. A grid of "0", "a", "1", "b" gives a target
        // of 2.
        const auto letters = std::count_if(bears.begin(), bears.end(), [](const std::string& b) {
            return b != "0" && b != "1" && b != "2";
        });
        // A bear grid without letters ends the method with no target. The jelly count below is
        // reached only when the bear grid is empty.
        if (letters <= 0) return;
        model_.AddTarget(GameTarget(GameTargetType::Bear, kNone, static_cast<int>(letters),
                                    std::string(Configure::JellyBear)));
        // Every cell gets an entry, the digit cells included, so the position in the grid can be
        // stored as the index k.
        for (std::size_t k = 0; k < bears.size(); ++k) {
            model_.bearLayerData.emplace_back(bears[k], std::nullopt, static_cast<int>(k));
        }
        return;
    }
    const auto& layer = model_.jellyLayerData;
    const auto cells =
        std::count_if(layer.begin(), layer.end(), [](JellyType j) { return j != JellyType::None; });
    // A jelly grid whose layer has no jelly left adds no target.
    if (cells <= 0) return;
    model_.AddTarget(GameTarget(GameTargetType::Jelly, kNone, static_cast<int>(cells),
                                std::string(Configure::Jelly1)));
}

}  // namespace crumble
