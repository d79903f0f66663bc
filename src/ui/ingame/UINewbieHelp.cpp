/*
 * Runs a tutorial lesson over the board: it dims the screen, lifts the cells or button to use
 * above the dim, and points at them with a hand. Show() checks the level's data, then starts the
 * swap lesson when helpMagic is empty and the tool lesson otherwise; NextHelpStep() moves the
 * latter from the button to its target cell. Close() puts everything back, fades the dim and ends
 * in Finish(). hightlightGoList holds what is lifted now, and buttonLifted_ tells whether that is
 * the button, which is put back differently from a cell.
 */
#include "ui/ingame/UINewbieHelp.h"

#include <algorithm>
#include <limits>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/Tile.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GameDataManager.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "services/ResMgr.h"

namespace crumble {
namespace {

// Times are in seconds, and the picture's start, rest and rise are distances along y. kPictureGone
// is longer than kPictureOut, so the picture has finished its 0.3 second fade when it is destroyed
// at 0.5.
constexpr double kDimIn = 0.5;
constexpr double kDimOut = 0.55;
constexpr double kPictureSlide = 0.5;
constexpr double kPictureOut = 0.3;
constexpr double kPictureGone = 0.5;
constexpr float kPictureScale = 2.5f;
constexpr float kPictureStart = 7;  // above the highest lifted cell
constexpr float kPictureRest = 5;
constexpr float kPictureRise = 2;
constexpr double kHandTravel = 1;
constexpr double kHandBlink = 0.75;
constexpr int kForever = -1;

// Overwrites the layer of all descendants, so a part that needs another layer, such as an effect,
// must be set after this call.
void SetLayerInTree(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (Transform* child : root.transform().children()) SetLayerInTree(child->gameObject(), layer);
}

// A sprite of a cell's floor tile stays where it is: only what stands on
// the floor is lifted.
bool OnTile(const SpriteRenderer& sprite) {
    const Transform* parent = sprite.transform().parent();
    return parent && parent->gameObject().GetComponent<Tile>() != nullptr;
}

bool OfPiece(const Drawable& drawable) {
    return drawable.gameObject().GetComponentInParent<Item>() != nullptr;
}

// A drawable that is neither a sprite nor a particle effect (a skeleton): the
// lift treats it as the mesh it is drawn from.
bool IsMesh(const Drawable& drawable) {
    return !dynamic_cast<const SpriteRenderer*>(&drawable) &&
           !dynamic_cast<const ParticleSystem*>(&drawable);
}

void SetSortingLayer(Drawable& drawable, int layer) {
    drawable.SetSortingLayerName(SortingLayers::Name(layer));
}

Color Transparent(Color c) {
    c.a = 0;
    return c;
}

// A name other than "bomb" or "same" counts as the hammer; LessonUsable has refused unknown names
// before this is reached.
int OwnedTool(const GameDataManager& data, std::string_view helpMagic) {
    if (helpMagic == "bomb") return data.BombBoosterCount();
    if (helpMagic == "same") return data.SameBoosterCount();
    return data.SingleBoosterCount();
}

void GiveOneTool(GameDataManager& data, std::string_view helpMagic) {
    if (helpMagic == "bomb")
        data.SetBombBoosterCount(data.BombBoosterCount() + 1);
    else if (helpMagic == "same")
        data.SetSameBoosterCount(data.SameBoosterCount() + 1);
    else
        data.SetSingleBoosterCount(data.SingleBoosterCount() + 1);
}

// The coordinates are cut to whole numbers. The result can be null, which LessonUsable uses to
// reject a lesson that points off the board.
Node* CellAt(const Board& board, LevelLoader::Cell cell) {
    return board.GetNode(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// Where a board position shows in the space of `object`'s canvas: the same
// place on a canvas in the camera's world, the screen point on an overlay.
Vector3 OnCanvas(const GameObject& object, Vector3 world) {
    const Camera* camera = Camera::main();
    const auto* canvas = object.GetComponentInParent<Canvas>();
    // Without a camera or a canvas there is nothing to convert with, so the position is returned
    // unchanged.
    if (!camera || !canvas) return world;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return canvas->ScreenToWorldPoint({screen.x, screen.y});
}

// Averages the four corners, because a rect's position is its pivot, which need not be the middle.
// Corners (0,0), (0,2), (4,2) and (4,0) sum to (8,4) and give (2,1).
Vector3 RectCentre(GameObject& object) {
    auto* rect = object.transform().As<RectTransform>();
    if (!rect) return object.transform().position();
    Vector3 sum;
    for (const Vector3& corner : rect->GetWorldCorners()) sum = sum + corner;
    return sum * 0.25f;
}

}  // namespace

std::string UINewbieHelp::PicturePath(std::string_view helpImageName) {
    // The name is cut at its first dot: "swap.png" becomes "swap". With no dot, find gives npos
    // and substr keeps the whole name.
    return std::string(kPictureFolder) +
           std::string(helpImageName.substr(0, helpImageName.find('.')));
}

// An empty result means an unknown tool, and LessonUsable turns it into a refusal.
std::string_view UINewbieHelp::ToolButtonName(std::string_view helpMagic) {
    if (helpMagic == "hammer") return "BoosterSingle";
    if (helpMagic == "bomb") return "BoosterBomb";
    if (helpMagic == "same") return "BoosterSame";
    return {};
}

void UINewbieHelp::Awake() {
    if (Transform* hand = transform().Find(kHandName)) helpHand = &hand->gameObject();
    if (Image* dim = Dimmer()) dim->SetColor(Transparent(Color::black()));
}

void UINewbieHelp::Start() {
    Bind();
    // Show() may have run before Start, and showing_ then keeps an open lesson from being hidden.
    if (!showing_) gameObject().SetActive(false);
}

void UINewbieHelp::Bind() {
    // Start and Show both call this, and whichever comes first does the lookup.
    if (bound_) return;
    bound_ = true;
    levelLoader = LevelLoader::Instance();
    board = GameObject::FindObjectOfType<Board>();
    // The booster bar is taken here once the play screen has one.
}

Image* UINewbieHelp::Dimmer() const {
    return gameObject().GetComponent<Image>();
}

// --- opening -----------------------------------------------------------------------

void UINewbieHelp::Show() {
    Bind();
    showing_ = true;
    gameObject().SetActive(true);
    if (Image* dim = Dimmer()) {
        dim->SetColor(Transparent(Color::black()));
        Tween::Fade(*dim, kDim, kDimIn);
    }
    const LevelLoader* level = levelLoader.get();
    // The board is tested before LessonUsable, which uses it without a check of its own. An
    // unusable lesson still leaves through Close(), so the dim is cleared and the board released
    // in the usual way.
    if (!level || !board || !LessonUsable(*level)) {
        Close();
        return;
    }
    // The picture is created first because both lessons slide it into place.
    ShowPicture(*level);
    if (level->helpMagic.empty())
        ShowSwapLesson(*level);
    else
        ShowToolLesson(*level);
}

// Guards what the lessons later use unchecked: the two cells of the hand's path, and the tool's
// button. Each refusal is logged with its reason.
bool UINewbieHelp::LessonUsable(const LevelLoader& level) const {
    if (level.helpMagic.empty()) {
        if (level.helpPointsList.size() < 2 || !CellAt(*board, level.helpPointsList[0]) ||
            !CellAt(*board, level.helpPointsList[1])) {
            Log::Error("the tutorial's swap lesson needs two cells of the board to swap");
            return false;
        }
        // With no lifted cell the highest position in ShowSwapLesson would stay at minus infinity,
        // and the picture would be sent there.
        const bool lifted = std::any_of(level.helpScreen.begin(), level.helpScreen.end(),
                                        [](int value) { return value > 0; });
        if (!lifted) {
            Log::Error("the tutorial's swap lesson lifts no cell");
            return false;
        }
        return true;
    }
    if (ToolButtonName(level.helpMagic).empty()) {
        Log::Error("the tutorial's tool lesson names no tool: '", level.helpMagic, "'");
        return false;
    }
    if (!CellAt(*board, level.helpMagicPoint)) {
        Log::Error("the tutorial's tool lesson names no cell of the board");
        return false;
    }
    if (!ToolButton(level)) {
        Log::Error("the tutorial's tool lesson finds no button '", ToolButtonName(level.helpMagic),
                   "' on the booster bar");
        return false;
    }
    return true;
}

GameObject* UINewbieHelp::ToolButton(const LevelLoader& level) const {
    GameObject* bar = GameObject::Find(kBoosterBarName);
    if (!bar) return nullptr;
    Transform* button = bar->transform().Find(ToolButtonName(level.helpMagic));
    return button ? &button->gameObject() : nullptr;
}

void UINewbieHelp::ShowPicture(const LevelLoader& level) {
    if (!level.helpImage || level.helpImage->empty()) return;
    const std::string path = PicturePath(*level.helpImage);
    const auto found = ResMgr::Load<ObjectTemplate>(path);
    // A picture that does not load is logged but does not end the lesson; helpImage stays empty
    // and the slide and fade steps skip it.
    if (!found) {
        Log::Error("the tutorial's picture '", path, "' did not load");
        return;
    }
    GameObject* picture = found->Instantiate(nullptr);
    if (!picture) return;
    helpImage = picture;
    picture->transform().SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
    SetLayerInTree(*picture, Layers::UI2);
}

void UINewbieHelp::SlidePictureIn(Vector3 from, Vector3 to) {
    if (!helpImage) return;
    // The starting place and the clear colour are set before the tweens, which run from the
    // current values to their targets.
    helpImage->transform().SetPosition(from);
    for (SpriteRenderer* sprite : helpImage->GetComponentsInChildren<SpriteRenderer>())
        sprite->SetColor(Transparent(Color::white()));
    Tween::Move(helpImage->transform(), to, kPictureSlide);
    FadePicture(1, kPictureSlide);
}

void UINewbieHelp::FadePicture(float alpha, double seconds) {
    if (!helpImage) return;
    for (SpriteRenderer* sprite : helpImage->GetComponentsInChildren<SpriteRenderer>())
        Tween::Fade(*sprite, alpha, seconds);
    for (Graphic* text : helpImage->GetComponentsInChildren<Graphic>())
        Tween::Fade(*text, alpha, seconds);
}

void UINewbieHelp::ShowSwapLesson(const LevelLoader& level) {
    float highest = -std::numeric_limits<float>::infinity();
    // Entry i of helpScreen belongs to node i, and the shorter of the two lists sets the limit, so
    // neither is read past its end.
    const std::size_t cells = std::min(level.helpScreen.size(), board->nodes.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Node* cell = board->nodes[i].get();
        if (level.helpScreen[i] <= 0 || !cell) continue;
        hightlightGoList.emplace_back(&cell->gameObject());
        highest = std::max(highest, cell->WorldPosition().y);
    }
    // With the highest lifted cell at y = 1.5 the picture slides from 8.5 down to 6.5.
    SlidePictureIn({0, highest + kPictureStart, 0}, {0, highest + kPictureRest, 0});
    for (const Ref<GameObject>& lifted : hightlightGoList)
        if (lifted) LiftCell(*lifted, true);
    if (!helpHand) return;
    // The hand travels from the second point to the first, and the Restart loop jumps it back to
    // the second for each new pass.
    const Vector3 from =
        OnCanvas(*helpHand, CellAt(*board, level.helpPointsList[1])->WorldPosition());
    const Vector3 to =
        OnCanvas(*helpHand, CellAt(*board, level.helpPointsList[0])->WorldPosition());
    helpHand->transform().SetPosition(from);
    Tween::Move(helpHand->transform(), to, kHandTravel).SetLoops(kForever, LoopType::Restart);
}

void UINewbieHelp::ShowToolLesson(const LevelLoader& level) {
    // The hand stays in place in this lesson and blinks: Yoyo plays the fade out and then back,
    // 0.75 seconds each way.
    if (helpHand)
        if (auto* hand = helpHand->GetComponent<Graphic>())
            Tween::Fade(*hand, 0, kHandBlink)
                .SetEase(Ease::InOutBack)
                .SetLoops(kForever, LoopType::Yoyo);
    // The booster bar is told that its lesson runs here once the play screen has one.
    GameObject* button = ToolButton(level);
    // LessonUsable has already found this button, so it is used without a null check.
    hightlightGoList.emplace_back(button);
    // A player with no stock is given one tool, since the lesson asks for it to be used. An
    // existing stock is left alone.
    if (GameDataManager* data = GameDataManager::Instance();
        data && OwnedTool(*data, level.helpMagic) < 1)
        GiveOneTool(*data, level.helpMagic);
    // Sent after the gift so that listeners read the new stock.
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    if (helpHand) helpHand->transform().SetPosition(RectCentre(*button));
    const auto* own = button->GetComponent<Canvas>();
    // One shift is worked out from the button's own canvas and added to all canvases and effects
    // below it, which keeps their order among themselves. If the lifted order were 100 and the
    // button's own 3, the shift would be 97 and a child at 5 would go to 102. The shift is kept so
    // that PutButtonBack can take off the same amount.
    magicSortOrderAdd = kLiftedCanvasOrder - (own ? own->sortingOrder() : 0);
    AddToButtonCanvases(*button, magicSortOrderAdd);
    buttonLifted_ = true;
    if (helpImage) {
        // The position the picture was created with is its resting place here, and it slides in
        // from 2 above it.
        const Vector3 rest = helpImage->transform().position();
        SlidePictureIn(rest + Vector3{0, kPictureRise, 0}, rest);
    }
}

// --- lifting and putting back ------------------------------------------------------

void UINewbieHelp::LiftCell(GameObject& cell, bool withEffects) {
    // The whole cell changes layer, floor included; only the sorting changes below leave the
    // floor's sprites out.
    SetLayerInTree(cell, Layers::UI);
    for (SpriteRenderer* sprite : cell.GetComponentsInChildren<SpriteRenderer>()) {
        if (OnTile(*sprite)) continue;
        SetSortingLayer(*sprite, SortingLayers::UI);
        sprite->SetSortingOrder(sprite->sortingOrder() + kLiftedOrder);
    }
    for (Drawable* drawable : cell.GetComponentsInChildren<Drawable>()) {
        // Sprites are drawables too and were raised by the loop above, so without this test they
        // would be raised twice.
        if (!IsMesh(*drawable)) continue;
        SetSortingLayer(*drawable, SortingLayers::UI);
        drawable->SetSortingOrder(drawable->sortingOrder() + kLiftedOrder);
    }
    if (!withEffects) return;
    // Runs after the tree-wide layer change, which would otherwise leave the effects on the UI
    // layer.
    for (ParticleSystem* effect : cell.GetComponentsInChildren<ParticleSystem>())
        effect->gameObject().SetLayer(Layers::FX);
}

void UINewbieHelp::AddToButtonCanvases(GameObject& button, int orders) {
    // Inactive children are shifted as well, so a part that is switched on or off during the
    // lesson still gets equal amounts added and taken away.
    for (Canvas* canvas : button.GetComponentsInChildren<Canvas>(true))
        canvas->SetSortingOrder(canvas->sortingOrder() + orders);
    for (ParticleSystem* effect : button.GetComponentsInChildren<ParticleSystem>(true))
        effect->SetSortingOrder(effect->sortingOrder() + orders);
}

void UINewbieHelp::PutBack(GameObject& lifted) {
    // Layers and sorting layers return to fixed defaults, because LiftCell keeps no record of the
    // earlier ones. Only the order is undone by subtraction, so this must run once for each lift.
    SetLayerInTree(lifted, Layers::Default);
    for (SpriteRenderer* sprite : lifted.GetComponentsInChildren<SpriteRenderer>()) {
        if (OnTile(*sprite)) continue;
        SetSortingLayer(*sprite, SortingLayers::Default);
        // A piece keeps its raised order; everything else drops back.
        if (!OfPiece(*sprite)) sprite->SetSortingOrder(sprite->sortingOrder() - kLiftedOrder);
    }
    for (Drawable* drawable : lifted.GetComponentsInChildren<Drawable>()) {
        if (!IsMesh(*drawable)) continue;
        SetSortingLayer(*drawable, SortingLayers::Default);
        drawable->SetSortingOrder(drawable->sortingOrder() - kLiftedOrder);
    }
    // The tree-wide change above put the effects on the default layer, and this moves them to the
    // effects layer.
    for (ParticleSystem* effect : lifted.GetComponentsInChildren<ParticleSystem>())
        effect->gameObject().SetLayer(Layers::FX);
}

// The tool lesson's button is the one lifted object that is not a cell.
void UINewbieHelp::PutButtonBack() {
    // NextHelpStep and HideAnim both come here. Once the button is back the flag makes a further
    // call do nothing, so a cell lifted since then is neither shifted nor dropped from the list.
    if (!buttonLifted_) return;
    buttonLifted_ = false;
    for (const Ref<GameObject>& lifted : hightlightGoList)
        if (lifted) AddToButtonCanvases(*lifted, -magicSortOrderAdd);
    hightlightGoList.clear();
}

// --- the tool lesson's second step --------------------------------------------------

void UINewbieHelp::NextHelpStep() {
    clickedMagic = true;
    if (helpImage) {
        FadePicture(0, kPictureOut);
        GameObject::Destroy(helpImage.get(), kPictureGone);
    }
    // Must come before the cell is added, because it applies the canvas shift to the whole list
    // and then empties it.
    PutButtonBack();
    const LevelLoader* level = levelLoader.get();
    Node* cell = level && board ? CellAt(*board, level->helpMagicPoint) : nullptr;
    if (!cell) return;
    hightlightGoList.emplace_back(&cell->gameObject());
    // With false, the cell's effects stay on the UI layer together with the rest of the cell.
    LiftCell(cell->gameObject(), false);
    if (helpHand) helpHand->transform().SetPosition(OnCanvas(*helpHand, cell->WorldPosition()));
}

// --- closing -------------------------------------------------------------------------

void UINewbieHelp::Close() {
    // Further calls during the fade are ignored, so the closing tweens start once.
    if (closing_) return;
    closing_ = true;
    HideAnim();
}

void UINewbieHelp::HideAnim() {
    if (helpImage) {
        Tween::Move(helpImage->transform(),
                    helpImage->transform().position() + Vector3{0, kPictureRise, 0}, kPictureSlide);
        FadePicture(0, kPictureSlide);
    }
    // A lifted button is put back first and leaves the list empty, so the loop below handles cells
    // only and PutBack is not applied to the button.
    PutButtonBack();
    for (const Ref<GameObject>& lifted : hightlightGoList)
        if (lifted) PutBack(*lifted);
    hightlightGoList.clear();
    Image* dim = Dimmer();
    // With no dimmer there is no fade to wait for, so the lesson finishes at once.
    if (!dim) {
        Finish();
        return;
    }
    // The callback holds a Ref instead of a bare pointer: if this object is destroyed during the
    // fade, the test fails and Finish is skipped.
    const Ref<UINewbieHelp> self(this);
    Tween::Fade(*dim, 0, kDimOut).OnComplete([self] {
        if (self) self->Finish();
    });
}

void UINewbieHelp::Finish() {
    if (helpImage) GameObject::Destroy(helpImage.get());
    showing_ = false;
    gameObject().SetActive(false);
    // Without a board there is no lesson mode to leave and no hint to ask for.
    if (!board) return;
    // A lesson that could not run leaves the board's lesson mode too.
    board->inNewbieHelp = false;
    board->Hint();
}

}  // namespace crumble
