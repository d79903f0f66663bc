#include "autoplay/LookAhead.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <tuple>

#include "autoplay/ForkTrials.h"
#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "services/GameDataManager.h"

namespace crumble {
namespace {

// A copy plays its candidate and then this many moves of the heuristic's own
// choosing, so a move that sets up the next one is seen for what it is.
constexpr int kFollowUps = 1;
// A copy gets this long on the wall clock before it is killed as a bad
// candidate. It caps itself in game time (every wait for rest has its limit);
// this only stops a copy that hangs outright.
constexpr std::chrono::seconds kCopyWallLimit{60};

bool MovesToSpend(const Board& board) {
    return board.timeMode ? board.timeLeft > 0 : board.moveLeft >= 1;
}

int TargetsLeft() {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return 0;
    int left = 0;
    for (const auto& target : level->gameTargetData)
        if (target) left += std::max(target->amount, 0);
    return left;
}

int SpecialsOn(const Board& board) {
    const std::vector<Item*> pieces = board.GetListItem();
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const Item* piece) {
        return piece && piece->IsBreaker();
    }));
}

Reach::End EndOf(const Board& board) {
    // The bonus runs on a level already won.
    if (board.state == GameState::BonusTime || board.state == GameState::GameWin)
        return Reach::End::Win;
    if (board.state == GameState::GameFailed) return Reach::End::Loss;
    // Met targets end the level a moment after the board comes to rest.
    return board.IsLevelComplete() ? Reach::End::Win : Reach::End::Open;
}

}  // namespace

Reach Reach::Of(const Board& board) {
    Reach reach;
    reach.end = EndOf(board);
    reach.movesLeft = board.timeMode ? board.timeLeft : board.moveLeft;
    reach.targetsLeft = TargetsLeft();
    reach.specials = SpecialsOn(board);
    reach.score = board.score;
    return reach;
}

std::string Reach::Line() const {
    std::ostringstream line;
    line << "reach " << static_cast<int>(end) << ' ' << movesLeft << ' ' << targetsLeft << ' '
         << specials << ' ' << score;
    return line.str();
}

std::optional<Reach> Reach::Read(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string word;
    int end = -1;
    Reach reach;
    if (!(in >> word >> end >> reach.movesLeft >> reach.targetsLeft >> reach.specials >>
          reach.score) ||
        word != "reach")
        return std::nullopt;
    if (end < static_cast<int>(End::Loss) || end > static_cast<int>(End::Win)) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    reach.end = static_cast<End>(end);
    return reach;
}

bool Reach::Beats(const Reach& other) const {
    const auto rank = [](const Reach& r) {
        const int sooner = r.end == End::Win ? r.movesLeft : 0;
        return std::make_tuple(static_cast<int>(r.end), sooner, -r.targetsLeft, r.specials,
                               r.score);
    };
    return rank(*this) > rank(other);
}

std::size_t LookAhead::Best(const std::vector<std::optional<Reach>>& reached) {
    std::size_t best = 0;
    for (std::size_t k = 0; k < reached.size(); ++k) {
        if (!reached[k]) continue;
        if (!reached[best] || reached[k]->Beats(*reached[best])) best = k;
    }
    return best;
}

std::optional<AutoMove> LookAhead::Choose(Board& board, const std::vector<AutoMove>& moves) {
    std::vector<AutoMove> ranked = picker_.Ranked(board, moves);
    if (ranked.empty()) return std::nullopt;
    if (width_ < 2 || ranked.size() < 2) return ranked.front();
    ranked.resize(std::min(ranked.size(), static_cast<std::size_t>(width_)));
    return ranked[Best(Reached(board, ranked))];
}

std::vector<std::optional<Reach>> LookAhead::Reached(Board& board,
                                                     const std::vector<AutoMove>& candidates) {
    const auto trial = [&](int k) -> std::optional<std::string> {
        const std::optional<Reach> reach = Try(board, candidates[static_cast<std::size_t>(k)]);
        if (!reach) return std::nullopt;
        return reach->Line();
    };
    const std::vector<std::optional<std::string>> lines =
        ForkTrials::Run(static_cast<int>(candidates.size()), trial, kCopyWallLimit);
    std::vector<std::optional<Reach>> reached;
    reached.reserve(lines.size());
    for (const std::optional<std::string>& line : lines)
        reached.push_back(line ? Reach::Read(*line) : std::nullopt);
    return reached;
}

std::optional<Reach> LookAhead::Try(Board& board, const AutoMove& move) {
    if (GameDataManager* data = GameDataManager::Instance()) data->useLocalSaveFile = false;
    if (!play_(move)) return std::nullopt;
    for (int more = 0; more < kFollowUps && EndOf(board) == Reach::End::Open && MovesToSpend(board);
         ++more) {
        const std::optional<AutoMove> next = picker_.Pick(board, AutoMoves::Legal(board));
        if (!next) break;
        if (!play_(*next)) return std::nullopt;
    }
    return Reach::Of(board);
}

}  // namespace crumble
