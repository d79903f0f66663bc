#include "board/BoardRest.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/Tile.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// Takes what holds the board as words, joined as a list.
class Words {
public:
    void Add(bool holds, const char* what) {
        if (holds) Append(what);
    }
    void Count(int count, const char* what) {
        if (count > 0) Append(std::to_string(count) + " " + what);
    }
    template <class Tests>
    void Each(Tests tests) {
        tests();
    }
    std::string Take() { return std::move(text_); }

private:
    void Append(const std::string& what) {
        if (!text_.empty()) text_ += ", ";
        text_ += what;
    }
    std::string text_;
};

// Only whether anything holds the board: no words are made, since the replay
// run asks this every frame.
class AnyHolder {
public:
    void Add(bool holds, const char*) { held_ = held_ || holds; }
    void Count(int count, const char*) { held_ = held_ || count > 0; }
    // Tests that cost a walk of every piece run only while nothing holds yet.
    template <class Tests>
    void Each(Tests tests) {
        if (!held_) tests();
    }
    bool held() const { return held_; }

private:
    bool held_ = false;
};

bool Settled(GameState state) {
    return state == GameState::WaitUserSwap || state == GameState::GameWin ||
           state == GameState::GameFailed;
}

template <class Test>
int CountPieces(const std::vector<Item*>& pieces, Test test) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), test));
}

template <class List>
int Alive(const List& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& entry) {
        if constexpr (requires { entry.first; }) {
            return bool(entry.first);
        } else {
            return bool(entry);
        }
    }));
}

// Every live piece, on a cell or not (a flying or destroyed piece has left its
// cell), looked up on first use: a busy board is told apart without it.
class LivePieces {
public:
    const std::vector<Item*>& Get() {
        if (!found_) {
            pieces_ = GameObject::FindObjectsOfType<Item>();
            found_ = true;
        }
        return pieces_;
    }

private:
    std::vector<Item*> pieces_;
    bool found_ = false;
};

// Whether the refill still has a step to take: a piece at rest over a cell it
// can fall into, or an empty spawning cell a new piece would appear in.
bool RefillCanStillStep(const Board& board) {
    return std::any_of(board.nodes.begin(), board.nodes.end(), [](const Ref<Node>& cell) {
        if (!cell) return false;
        if (const Item* piece = cell->item.get())
            return piece->Movable() && !piece->dropping && piece->GetNextNodeContainer();
        return cell->tile && cell->tile->IsSpawner && cell->CanStoreItem();
    });
}

// A decided level stops its pieces where they are: a clock that runs out
// mid-cascade does not wait for the board. What falls then stands still until
// a bought continue resumes play, and so do the passes and second blasts that
// wait for it to land. Once the refill has taken every step it can without a
// piece moving, none of them is the board moving.
bool FallHeldByTheResult(Board& board, LivePieces& pieces) {
    const bool decided = board.state == GameState::GameWin || board.state == GameState::GameFailed;
    const bool listedFalling = board.DroppingItem() > 0;  // also drops the list's dead entries
    if (!decided) return false;
    const std::vector<Item*>& all = pieces.Get();
    const bool falling = listedFalling || std::any_of(all.begin(), all.end(),
                                                      [](const Item* p) { return p->dropping; });
    return falling && !RefillCanStillStep(board);
}

// Every test of the rest, in the order the words list them.
template <class Sink>
void Inspect(Board& board, Sink& sink) {
    LivePieces pieces;
    const bool held = FallHeldByTheResult(board, pieces);
    sink.Add(!Settled(board.state), "the state is not WaitUserSwap or a final one");
    // In play the lock is up from a swap's start or a pass's start until the turn ends;
    // a won level keeps it up for good.
    sink.Add(board.state == GameState::WaitUserSwap && board.swapLock,
             "a swap or a resolve pass is under way");
    sink.Count(held ? 0 : board.resolvePasses, "resolve passes running");
    sink.Count(board.rescans, "rescans running");
    sink.Count(board.sweepsAndBlasts, "sweeps or blasts running");
    sink.Count(board.matchCount, "resolve passes in their end of turn");
    sink.Count(board.FlyingItem(), "pieces flying");
    sink.Count(board.DestroyingItem(), "pieces listed as destroying");
    if (!held) {
        sink.Count(board.DroppingItem(), "pieces listed as falling");
        sink.Each([&] {
            sink.Count(CountPieces(pieces.Get(), [](const Item* p) { return p->dropping; }),
                       "pieces falling");
        });
    }
    sink.Each([&] {
        const std::vector<Item*>& all = pieces.Get();
        sink.Count(CountPieces(all, [](const Item* p) { return p->destroying; }),
                   "pieces in their destroy animation");
        sink.Count(CountPieces(all, [](const Item* p) { return p->swapping; }), "pieces swapping");
        if (!held) {
            sink.Count(CountPieces(all, [](const Item* p) { return p->isSecondBomb; }),
                       "armed bombs waiting for their second blast");
        }
    });
    sink.Add(board.inBreakerEffect, "a board-wide wave running");
    sink.Add(board.inBigCross, "a big cross running");
    sink.Add(board.inRainbowDestroy, "a colour-piece effect running");
    sink.Add(board.inMagicCharging, "the charge meter charging");
    sink.Count(Alive(board.dictEffectItem), "pieces with a beam running");
    sink.Count(Alive(board.butterflyFlyingToList), "fish in flight");
}

}  // namespace

bool BoardRest::AtRest(Board& board) {
    AnyHolder any;
    Inspect(board, any);
    return !any.held();
}

std::string BoardRest::Holder(Board& board) {
    Words words;
    Inspect(board, words);
    return words.Take();
}

}  // namespace crumble
