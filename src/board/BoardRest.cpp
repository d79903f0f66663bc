#include "board/BoardRest.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// The words for what holds the board, joined as a list.
class Holders {
public:
    void Add(bool holds, const std::string& what) {
        if (!holds) return;
        if (!text_.empty()) text_ += ", ";
        text_ += what;
    }
    void Count(int count, const std::string& what) {
        Add(count > 0, std::to_string(count) + " " + what);
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

bool Settled(GameState state) {
    return state == GameState::WaitUserSwap || state == GameState::GameWin ||
           state == GameState::GameFailed;
}

template <class Test>
int CountPieces(const std::vector<Item*>& pieces, Test test) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), test));
}

template <class T>
int Alive(const std::vector<Ref<T>>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return bool(r); }));
}

}  // namespace

std::string BoardRest::Holder(Board& board) {
    Holders holders;
    holders.Add(!Settled(board.state), "the state is not WaitUserSwap or a final one");
    // In play the lock is up from a swap's start or a pass's start until the turn ends;
    // a won level keeps it up for good.
    holders.Add(board.state == GameState::WaitUserSwap && board.swapLock,
                "a swap or a resolve pass is under way");
    holders.Count(board.resolvePasses, "resolve passes running");
    holders.Count(board.rescans, "rescans running");
    holders.Count(board.matchCount, "resolve passes in their end of turn");
    holders.Count(board.FlyingItem(), "pieces flying");
    holders.Count(board.DestroyingItem(), "pieces listed as destroying");
    holders.Count(board.DroppingItem(), "pieces listed as falling");
    // Every live piece, on a cell or not (a flying or destroyed piece has left its cell).
    const std::vector<Item*> pieces = GameObject::FindObjectsOfType<Item>();
    holders.Count(CountPieces(pieces, [](const Item* p) { return p->dropping; }), "pieces falling");
    holders.Count(CountPieces(pieces, [](const Item* p) { return p->destroying; }),
                  "pieces in their destroy animation");
    holders.Count(CountPieces(pieces, [](const Item* p) { return p->swapping; }),
                  "pieces swapping");
    holders.Count(CountPieces(pieces, [](const Item* p) { return p->isSecondBomb; }),
                  "armed bombs waiting for their second blast");
    holders.Add(board.inBreakerEffect, "a board-wide wave running");
    holders.Add(board.inBigCross, "a big cross running");
    holders.Add(board.inRainbowDestroy, "a colour-piece effect running");
    holders.Add(board.inMagicCharging, "the charge meter charging");
    holders.Count(
        static_cast<int>(std::count_if(board.dictEffectItem.begin(), board.dictEffectItem.end(),
                                       [](const auto& entry) { return bool(entry.first); })),
        "pieces with a beam running");
    holders.Count(Alive(board.butterflyFlyingToList), "fish in flight");
    return holders.Take();
}

}  // namespace crumble
