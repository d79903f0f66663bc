// Laying carpet on a cell. Carpet only grows: each new one counts the level's
// carpet target down, never below nothing left.

#include <algorithm>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Footcloth.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"
#include "services/ResMgr.h"
#include "services/SortingOrders.h"

namespace crumble {
namespace {

// Lowers the first carpet target in the level's list by one: an amount of 1 becomes 0, and a
// further carpet leaves it at 0. With no level loader it returns before the bar refresh; with no
// carpet target the bar is still refreshed.
void CountCarpetTarget(Board* board) {
    LevelLoader* level = LevelLoader::Instance();
    if (!level) return;
    auto& targets = level->gameTargetData;
    const auto carpet = std::find_if(targets.begin(), targets.end(), [](const auto& target) {
        return target && target->type == GameTargetType::Footcloth;
    });
    if (carpet != targets.end() && (*carpet)->amount > 0) --(*carpet)->amount;
    if (board) board->RefreshTargetBar();
}

}  // namespace

void Node::FootclothSpread() {
    // LayFootcloth tests nothing itself, so the footcloth check here keeps a repeated spread from
    // counting the same cell twice.
    if (!CanStoreItem() || footcloth || lockScript || oil || jelly) return;
    // An empty cell passes; only the two stone kinds refuse.
    if (item && (item->IsStone() || item->IsHardStone())) return;
    LayFootcloth();
}

void Node::LayFootcloth() {
    const auto prefab = ResMgr::Load<ObjectTemplate>(Configure::FootclothPrefab);
    // If the prefab fails to load, a plain object under this cell takes its place, so the carpet
    // is still linked and counted.
    GameObject* object =
        prefab ? prefab->Instantiate(&transform()) : GameObject::Create("footcloth", &transform());
    object->transform().SetLocalPosition(Vector3::zero());
    if (auto* renderer = object->GetComponent<SpriteRenderer>())
        renderer->SetSortingOrder(SortingOrders::S_Footcloth);
    footcloth = object->AddComponent<Footcloth>();
    CountCarpetTarget(board.get());
}

}  // namespace crumble
