// The combinations of a special swap: which pair fires what. Every operation
// is handed the dragged piece first and its partner second, tests the pair's
// kinds and acts only on the pairs it is for; the swap runs all eight in
// order, so a pair that two of them know (a line breaker with the colour
// piece or a bomb) gets its effects set by the first and fired by the second.

#include "board/Board.h"
#include "pieces/Item.h"

namespace crumble {
namespace {

// The kinds the colour piece takes the colour of and clears.
bool RainbowPartner(const Item& piece) {
    return piece.IsCookie() || piece.IsButterfly() || piece.IsEgg() || piece.IsTimebomb();
}

// A line breaker fires its own direction; anything else fires what its kind says.
BreakerEffect OwnLineEffect(const Item& piece) {
    if (Item::IsRomBreaker(piece.type)) return BreakerEffect::Row;
    if (Item::IsColumnBreaker(piece.type)) return BreakerEffect::Column;
    return BreakerEffect::None;
}

// The partner of a two-piece combination is removed as a plain piece: only
// its kind and effect change, not its colour or its look, so it fires nothing.
void ReduceToPlain(Item& piece) {
    piece.type = ItemType::Cookie1;
    piece.effect = BreakerEffect::None;
}

// The colour piece of the pair and the other one, or nulls when the pair does
// not hold exactly one colour piece whose partner passes `partnerTest`.
template <class PartnerTest>
std::pair<Item*, Item*> RainbowAnd(Item* first, Item* second, PartnerTest partnerTest) {
    if (first->IsCookieRainbow() && partnerTest(*second)) return {first, second};
    if (second->IsCookieRainbow() && partnerTest(*first)) return {second, first};
    return {nullptr, nullptr};
}

void RainbowWithBreakerOf(Item* first, Item* second, bool (*breakerTest)(const Item&)) {
    const auto [rainbow, breaker] = RainbowAnd(first, second, breakerTest);
    if (!rainbow) return;
    if (Board* board = rainbow->board())
        board->RainbowWithBreaker(rainbow, breaker->type, breaker->color, breaker);
}

}  // namespace

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    if (thisItem->IsCookieRainbow() && otherItem->IsCookieRainbow()) {
        if (Board* board = thisItem->board()) board->TwoRainbowDestroy(thisItem, otherItem);
        return;
    }
    const auto [rainbow, partner] = RainbowAnd(thisItem, otherItem, RainbowPartner);
    if (!rainbow) return;
    if (Board* board = rainbow->board()) board->RainbowDestroy(rainbow, partner->color, partner);
}

void Item::ColRomBreakerDestroy(Item* item, Item* otherItem) {
    if (!item || !otherItem) return;
    const bool applies = (item->Movable() && otherItem->IsColOrRowBreaker()) ||
                         (item->IsColOrRowBreaker() && otherItem->Movable());
    if (!applies) return;
    // Two line breakers make the cross sweep instead.
    if (item->IsColOrRowBreaker() && otherItem->IsColOrRowBreaker()) return;
    item->effect = OwnLineEffect(*item);
    otherItem->effect = OwnLineEffect(*otherItem);
    Item* breaker = item->effect != BreakerEffect::None ? item : otherItem;
    Item* other = breaker == item ? otherItem : item;
    // With a bomb or the colour piece the pair is fired by a later combination,
    // with the effects just set.
    if (other->IsBombBreaker() || other->IsCookieRainbow()) return;
    breaker->Destroy(false, false);
}

void Item::BombBreakerDestroy(Item* item, Item* swapItem) {
    if (!item || !swapItem) return;
    // A bomb goes off with any partner but the colour piece and a line breaker
    // (those make bigger combinations), when the partner is a plain piece or
    // the dragged piece is movable.
    const auto armable = [](const Item& bomb, const Item& partner, const Item& dragged) {
        return bomb.IsBombBreaker() && !partner.IsCookieRainbow() && !partner.IsColOrRowBreaker() &&
               (partner.IsCookie() || dragged.Movable());
    };
    // The dragged bomb is tested first, so of two bombs only it is armed here.
    Item* bomb = nullptr;
    if (armable(*item, *swapItem, *item))
        bomb = item;
    else if (armable(*swapItem, *item, *item))
        bomb = swapItem;
    if (!bomb) return;
    bomb->SetToSecondBomb();
    bomb->Destroy(false, false);
}

void Item::RainbowAndBombCombineDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    RainbowWithBreakerOf(thisItem, otherItem,
                         [](const Item& piece) { return piece.IsBombBreaker(); });
}

void Item::RainbowAndColOrRowCombinedestroy(Item* item1, Item* item2) {
    if (!item1 || !item2) return;
    RainbowWithBreakerOf(item1, item2, [](const Item& piece) { return piece.IsColOrRowBreaker(); });
}

void Item::TwoColRowCombineDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    if (!thisItem->IsColOrRowBreaker() || !otherItem->IsColOrRowBreaker()) return;
    thisItem->effect = BreakerEffect::Cross;
    ReduceToPlain(*otherItem);
    thisItem->Destroy(false, false);
}

void Item::TwoBombCombineDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    if (!thisItem->IsBombBreaker() || !otherItem->IsBombBreaker()) return;
    constexpr int kTwoBombRange = 3;
    Board* board = thisItem->board();
    for (Item* bomb : {thisItem, otherItem}) {
        bomb->bombRange = kTwoBombRange;
        bomb->SetToSecondBomb();
        bomb->Destroy(false, false);
    }
    if (board) board->FindMatches();
}

void Item::BombAndColRowBreakerCombineDestroy(Item* item, Item* swapItem) {
    if (!item || !swapItem) return;
    const bool applies = (item->IsBombBreaker() && swapItem->IsColOrRowBreaker()) ||
                         (item->IsColOrRowBreaker() && swapItem->IsBombBreaker());
    if (!applies) return;
    item->effect = BreakerEffect::BigCross;
    if (Board* board = item->board()) board->inBigCross = true;
    ReduceToPlain(*swapItem);
    item->Destroy(false, true);
}

void Item::CombineSwap(Item* dragged, Item* partner) {
    // Each combination may remove pieces; the later ones see them through Refs.
    const Ref<Item> first = dragged;
    const Ref<Item> second = partner;
    using Combination = void (*)(Item*, Item*);
    for (const Combination combine :
         {&Item::RainbowDestroy, &Item::ColRomBreakerDestroy, &Item::BombBreakerDestroy,
          &Item::RainbowAndBombCombineDestroy, &Item::RainbowAndColOrRowCombinedestroy,
          &Item::TwoColRowCombineDestroy, &Item::TwoBombCombineDestroy,
          &Item::BombAndColRowBreakerCombineDestroy})
        combine(first.get(), second.get());
}

}  // namespace crumble
