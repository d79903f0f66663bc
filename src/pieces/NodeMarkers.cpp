// The hits a cell's jelly, lock and oil take. A lock or oil takes the hit
// meant for its piece, which stays in the cell and may be hit again once its
// destroy flags are cleared a quarter of a second later.

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/PiecePictures.h"
#include "pieces/RemovalEffects.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"

namespace crumble {
namespace {

constexpr float kPieceResetSeconds = 0.25f;

// Jelly under these pieces feels their removal; under the rest it does not.
bool LetsJellyBeHit(const Item& piece) {
    return piece.IsCookie() || Item::IsColumnBreaker(piece.type) ||
           Item::IsRomBreaker(piece.type) || piece.IsBombBreaker() || piece.IsButterfly() ||
           piece.type == ItemType::Coconut1Layer;
}

void ShowSpriteOf(GameObject& marker, std::string_view path) {
    if (auto* renderer = marker.GetComponent<SpriteRenderer>())
        renderer->SetSprite(PictureAt(path));
}

}  // namespace

void Node::JellyExplode() {
    if (item && !LetsJellyBeHit(*item)) return;
    Jelly* hit = jelly.get();
    if (!hit) return;
    if (hit->type == JellyType::Jelly1) {
        RemovalEffects::Pooled(Numbered(Configure::FX_Explosion_JellyPrefix, 1),
                               transform().position());
        jelly.reset();
        // Counted once the cell has no jelly left, so the cell's own bear can go free.
        if (board) board->CollectJelly(hit);
        GameObject::Destroy(&hit->gameObject());
    } else if (hit->type == JellyType::Jelly2) {
        RemovalEffects::Pooled(Numbered(Configure::FX_Explosion_JellyPrefix, 2),
                               transform().position());
        ShowSpriteOf(hit->gameObject(), Configure::Jelly1);
        hit->type = JellyType::Jelly1;
    }
}

void Node::LockExplode() {
    Lock* hit = lockScript.get();
    Item* piece = item.get();
    if (!hit || !piece) return;
    RemovalEffects::Sound(Configure::SoundClearLock);
    if (hit->type == LockType::Lock1) {
        RemovalEffects::Object(Numbered(Configure::FX_Explosion_LockPrefix, 1),
                               piece->transform().position());
        if (board) board->CollectLock(hit);
        lockScript.reset();
        GameObject::Destroy(&hit->gameObject());
    } else if (hit->type == LockType::Lock2) {
        RemovalEffects::Object(Numbered(Configure::FX_Explosion_LockPrefix, 2),
                               piece->transform().position());
        ShowSpriteOf(hit->gameObject(), Configure::Lock1);
        hit->type = LockType::Lock1;
    }
    piece->ResetDestroyingDelay(kPieceResetSeconds);
}

void Node::OilExplode() {
    Oil* hit = oil.get();
    Item* piece = item.get();
    if (!hit || !piece) return;
    if (hit->type == OilType::Oil1) {
        RemovalEffects::Sound(Configure::SoundClearOil);
        RemovalEffects::Object(Configure::FX_Explosion_OilePrefix, piece->transform().position());
        // Counted while the oil still stands in the cell.
        if (board) board->CollectOil(hit);
        oil.reset();
        GameObject::Destroy(&hit->gameObject());
    } else if (hit->type == OilType::Oil2) {
        RemovalEffects::Sound(Configure::SoundClearOil2);
        RemovalEffects::Object(Configure::FX_Explosion_OilePrefix, piece->transform().position());
        ShowSpriteOf(hit->gameObject(), Configure::Oil1);
        hit->type = OilType::Oil1;
    }
    piece->ResetDestroyingDelay(kPieceResetSeconds);
}

void Node::ResetItemDestroying() {
    if (item) item->ResetDestroying();
}

}  // namespace crumble
