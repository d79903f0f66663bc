#include "tools/levelwriter/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/levelwriter/BoardSketch.h"
#include "tools/levelwriter/MeasuredMoves.h"

namespace crumble {
namespace {

using Mechanic = LevelPlan::Mechanic;
using Target = LevelDescription::Target;

// The boards the generated levels are drawn on ('*' a cell, '.' none).
const std::vector<std::vector<std::string>>& Shapes() {
    static const std::vector<std::vector<std::string>> shapes = {
        {"********", "********", "********", "********", "********", "********", "********",
         "********"},
        {".******.", "********", "********", "********", "********", "********", "********",
         ".******."},
        {"...***...", "..*****..", ".*******.", "*********", "*********", "*********", ".*******.",
         "..*****..", "...***..."},
        {"********", "********", "********", "***..***", "***..***", "********", "********",
         "********"},
        {"****.****", "****.****", "****.****", "****.****", "****.****", "****.****", "****.****",
         "****.****"},
        // Split across: portals carry the pieces over the gap (see Portals below).
        {"********", "********", "********", "********", "........", "********", "********",
         "********", "********"},
        {"*********", ".*******.", "..*****..", "...***...", "..*****..", ".*******.", "*********"},
        {"..*****..", "..*****..", "*********", "*********", "*********", "..*****..", "..*****.."},
        {"*********", "*********", "*********", "*********", "*********", "*********", "*********"},
        {"*******", "*******", "*******", "*******", "*******", "*******", "*******", "*******",
         "*******"},
        {"********", "********", "*.****.*", "********", "********", "**.**.**", "********",
         "********"},
        {"*********", "*********", "*********", "*********", "*********", "***...***", "**.....**"},
        // Walls: frame bars part the middle rows (see Walls below).
        {"********", "********", "********", "********", "********", "********", "********",
         "********"},
        {"*********", "*********", "*********", "****.****", "***...***", "****.****", "*********",
         "*********", "*********"},
    };
    return shapes;
}

// How much more than the work of its cells each board asks of the
// autoplayer (its holes, gaps and walls), as measured, in the order above.
constexpr std::array<double, 14> kShapeEffort{0.97, 0.95, 0.86, 1.14, 1.23, 1.00, 1.05,
                                              1.09, 1.06, 0.76, 0.99, 1.09, 0.90, 1.05};

constexpr int kSplitShape = 5;
constexpr int kWallShape = 12;
// No level is over in fewer moves than this, however little it asks.
constexpr int kFewestMoves = 5;
// The allowance a level is measured with: more than any run needs.
constexpr int kGenerousMoves = 99;
constexpr int kGenerousSeconds = 600;
// What is left of a target on a level with a monster, which has only the
// moves its climb takes.
constexpr double kMonsterShare = 0.3;
// The moves of a monster's climb that freeing a bear takes.
constexpr int kBearMoves = 2;
// The stones on a level of hidden treats that hide one (a colour piece, then
// bombs).
constexpr std::size_t kHiddenTreats = 4;

// How many times the work of a plain board a mechanic's targets take the
// autoplayer, measured over its runs with moves to spare.
double Effort(LevelPlan::Mechanic mechanic) {
    using M = LevelPlan::Mechanic;
    switch (mechanic) {
        case M::Colours:
        case M::HammerLesson:
        case M::BombLesson:
        case M::ColourLesson:
        case M::Bears:
        case M::Stones:
            return 1.0;
        case M::LineTarget:
            return 1.77;
        case M::BombTarget:
            return 1.23;
        case M::ColourTarget:
            return 1.95;
        case M::Jelly:
            return 2.43;
        case M::Locks:
            return 1.27;
        case M::Oil:
            return 0.64;
        case M::HardStone:
            return 2.64;
        case M::Coconut:
            return 1.52;
        case M::Firefly:
            return 1.11;
        case M::Carpet:
            return 2.48;
        case M::MoveStatic:
            return 0.89;
        case M::StoneInOil:
            return 0.79;
        case M::Chocolate:
            return 1.29;
        case M::FishAndEgg:
            return 1.25;
        case M::Factory:
            return 1.33;
        case M::MovingOil:
            return 1.19;
        case M::Cats:
            return 2.02;
        case M::TimeBombs:
            return 1.41;
        case M::Hidden:
            return 0.53;
        case M::Timed:
            return 5.0;  // seconds a move
        case M::Cake:
            return 1.21;
        case M::Monster:
            return 2.75;
        case M::Roads:
            return 1.19;
    }
    return 1.0;
}

class Builder {
public:
    Builder(const LevelPlan& plan, LevelGenerator::Allowance allowance, int targetPercent)
        : plan_(plan),
          allowance_(allowance),
          targetPercent_(targetPercent),
          rows_(Shapes()[static_cast<std::size_t>(plan.shape)]),
          state_(0xC0FFEEull * static_cast<std::uint64_t>(plan.number)) {
        for (std::string& row : rows_) {
            blank_.push_back(std::string(row.size(), '.'));
            cells_ += static_cast<int>(std::count(row.begin(), row.end(), '*'));
        }
        jelly_ = locks_ = oil_ = hard_ = firefly_ = moveStatic_ = carpet_ = factories_ =
            movingOil_ = tools_ = blank_;
    }

    LevelDescription Build() {
        for (const Mechanic mechanic : plan_.mechanics) Apply(mechanic);
        if (targets_.empty() && autoTargets_.empty() && !hasJelly_ && !hasBears_ && !hasCarpet_)
            ColourTargets(1);
        GrowTargets();
        MonsterTargets();
        LevelDescription level = BoardSketch::Draw(rows_);
        level.spawners = Spawners();
        level.colorCount = Colours();
        if (timed_) timeTotal_ = Seconds();
        level.moves = Moves();
        level.timeTotal = timeTotal_;
        level.targetScore = TargetScore(level.moves);
        if (hasJelly_ || hasBears_) level.jelly = BoardSketch::Jelly(level, jelly_);
        Layers(level);
        Links(level);
        level.targets = targets_;
        level.autoTargets = autoTargets_;
        level.cleanJelly = (hasJelly_ || hasBears_) && (!targets_.empty() || !autoTargets_.empty());
        level.tutorial = tutorial_;
        level.hidden = hidden_;
        Timers(level);
        return level;
    }

private:
    // --- the run's own numbers ---
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) {
        return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
    }
    // How much of something the difficulty asks for, between `low` and `high`.
    int Scaled(int low, int high) const {
        return low + static_cast<int>((high - low) * plan_.difficulty + 0.5);
    }
    // A target's amount as grown for a level that was won too easily with it.
    int Grown(int amount) const {
        if (targetPercent_ == 100) return amount;
        return std::max(1, static_cast<int>(amount * targetPercent_ / 100.0 + 0.5));
    }
    // The grown amounts. The blockers a level counts on its board cannot grow
    // past the cells there is room for, so a level whose targets are all
    // counted there gets a colour target for its growth: the part of a
    // colour level's target the growth adds.
    void GrowTargets() {
        if (targetPercent_ <= 100) return;
        for (Target& target : targets_) target.amount = Grown(target.amount);
        if (!targets_.empty()) return;
        const int added = std::max(1, Grown(Scaled(25, 60)) - Scaled(25, 60));
        targets_.push_back({GameTargetType::Cookie, 1 + Below(Colours()), added});
    }

    int Rows() const { return static_cast<int>(rows_.size()); }
    int Columns() const { return static_cast<int>(rows_.front().size()); }
    bool Free(int i, int j) const { return rows_[i][j] == '*'; }
    // A cell that is there and whose column has a cell above it: never the
    // spawn row, so a blocker on it never starves the refill.
    bool Inner(int i, int j) const {
        return Free(i, j) && i >= 2 && i + 1 < Rows() && rows_[i - 1][j] != '.' &&
               rows_[i - 2][j] != '.';
    }

    // Up to `count` inner cells in rows [top, bottom), chosen over the board,
    // none beside another.
    std::vector<GridPoint> Spots(int count, int top, int bottom) {
        std::vector<GridPoint> spots;
        for (int tries = 0; tries < count * 20 && static_cast<int>(spots.size()) < count; ++tries) {
            const int i = top + Below(std::max(1, bottom - top));
            const int j = Below(Columns());
            if (i >= Rows() || !Inner(i, j) || Crowded(i, j) || CatsWay(j)) continue;
            spots.push_back({i, j});
            taken_.push_back({i, j});
        }
        return spots;
    }
    // Taken, or beside a taken cell (diagonals too): two held cells together
    // could keep the pieces from falling past them.
    bool Crowded(int i, int j) const {
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj)
                if (taken(i + di, j + dj)) return true;
        return false;
    }
    // A cat's column stays free of blockers: a cat cannot fall past one.
    bool CatsWay(int j) const {
        return std::find(catColumns_.begin(), catColumns_.end(), j) != catColumns_.end();
    }
    bool taken(int i, int j) const {
        return std::find(taken_.begin(), taken_.end(), GridPoint{i, j}) != taken_.end();
    }
    std::vector<GridPoint> Spots(int count) { return Spots(count, 2, Rows() - 1); }

    // --- the mechanics ---
    void Apply(Mechanic mechanic) {
        switch (mechanic) {
            case Mechanic::Colours:
                return ColourTargets(plan_.difficulty > 0.4 ? 2 : 1);
            case Mechanic::HammerLesson:
                return Lesson("hammer");
            case Mechanic::BombLesson:
                return Lesson("bomb");
            case Mechanic::ColourLesson:
                return Lesson("same");
            case Mechanic::LineTarget:
                return targets_.push_back({GameTargetType::Line, 0, Scaled(4, 10)});
            case Mechanic::BombTarget:
                return targets_.push_back({GameTargetType::Bomb, 0, Scaled(3, 8)});
            case Mechanic::ColourTarget:
                return targets_.push_back({GameTargetType::Same, 0, Scaled(2, 4)});
            case Mechanic::Jelly:
                return Jelly();
            case Mechanic::Stones:
                return Blockers('A', Scaled(1, 4), GameTargetType::Stone);
            case Mechanic::Locks:
                return Mark(locks_, Scaled(8, 16), GameTargetType::Lock);
            case Mechanic::Oil:
                return Mark(oil_, Scaled(8, 16), GameTargetType::Oil);
            case Mechanic::HardStone:
                return Digits(hard_, Scaled(3, 7), Scaled(2, 4), GameTargetType::HardStone);
            case Mechanic::Coconut:
                return Blockers('J', 1, GameTargetType::Coconut);
            case Mechanic::Firefly:
                return Digits(firefly_, Scaled(3, 6), Scaled(2, 4), GameTargetType::Firefly);
            case Mechanic::Carpet:
                return Carpet();
            case Mechanic::MoveStatic:
                return Digits(moveStatic_, Scaled(4, 8), Scaled(1, 3),
                              GameTargetType::MoveStaticStone);
            case Mechanic::StoneInOil:
                return StoneInOil();
            case Mechanic::Chocolate:
                return Chocolate();
            case Mechanic::Bears:
                return Bears();
            case Mechanic::FishAndEgg:
                return FishAndEgg();
            case Mechanic::Factory:
                return Factory();
            case Mechanic::MovingOil:
                return Digits(movingOil_, Scaled(2, 5), Scaled(1, 2), std::nullopt);
            case Mechanic::Cats:
                return Cats();
            case Mechanic::TimeBombs:
                return TimeBombs();
            case Mechanic::Hidden:
                return Hidden();
            case Mechanic::Timed:
                return Timed();
            case Mechanic::Cake:
                return Cake();
            case Mechanic::Monster:
                return Monster();
            case Mechanic::Roads:
                return Road();
        }
    }

    void ColourTargets(int count) {
        const int colours = Colours();
        const int first = 1 + Below(colours);
        for (int k = 0; k < count; ++k) {
            const int colour = 1 + (first - 1 + k) % colours;
            if (std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) {
                    return t.type == GameTargetType::Cookie && t.color == colour;
                }))
                continue;
            targets_.push_back({GameTargetType::Cookie, colour, Scaled(25, 60)});
        }
    }

    // A tool lesson on a plain board: the tool goes on a piece in the middle.
    void Lesson(const std::string& tool) {
        ColourTargets(1);
        LevelDescription::Tutorial help;
        help.image = "help_" + tool + ".png";
        help.magic = tool;
        help.magicPoint = GridPoint{Rows() / 2, Columns() / 2};
        tutorial_ = help;
    }

    void Jelly() {
        hasJelly_ = true;
        const int strong = plan_.difficulty > 0.35 ? 2 : 1;
        const int top = Rows() / 3;
        for (int i = top; i < Rows(); ++i) {
            for (int j = 0; j < Columns(); ++j) {
                if (!Free(i, j)) continue;
                const bool inner = j > 0 && j + 1 < Columns() && i + 1 < Rows();
                jelly_[i][j] = static_cast<char>('0' + (inner ? strong : 1));
            }
        }
    }

    void Blockers(char first, int layers, GameTargetType target) {
        const int count = Scaled(6, 12);
        for (const GridPoint spot : Spots(count, Rows() / 3, Rows() - 1)) {
            const int extra = first == 'A' ? std::min(4, Below(layers)) : 0;
            rows_[spot.x][spot.y] = static_cast<char>(first + extra);
        }
        AutoTarget(target);
    }

    // Stones set in oil, among plain stones; the plain ones are counted.
    void StoneInOil() {
        const std::vector<GridPoint> spots = Spots(Scaled(6, 10), Rows() / 3, Rows() - 1);
        for (std::size_t k = 0; k < spots.size(); ++k)
            rows_[spots[k].x][spots[k].y] = k % 2 ? 'A' : 'F';
        AutoTarget(GameTargetType::Stone);
    }

    void Mark(std::vector<std::string>& layer, int count, GameTargetType target) {
        const bool strong = plan_.difficulty > 0.45;
        for (const GridPoint spot : Spots(count, 2, Rows()))
            layer[spot.x][spot.y] = strong && Below(2) ? '2' : '1';
        AutoTarget(target);
    }

    void Digits(std::vector<std::string>& layer, int count, int layers,
                std::optional<GameTargetType> target) {
        for (const GridPoint spot : Spots(count, Rows() / 3, Rows() - 1))
            layer[spot.x][spot.y] = static_cast<char>('0' + std::clamp(1 + Below(layers), 1, 9));
        if (target) AutoTarget(*target);
    }

    void AutoTarget(GameTargetType type) {
        if (std::find(autoTargets_.begin(), autoTargets_.end(), type) == autoTargets_.end())
            autoTargets_.push_back(type);
    }

    void Carpet() {
        hasCarpet_ = true;
        const int i = Rows() - 1;
        for (int j = 0; j < Columns(); ++j)
            if (Free(i, j) && j % 3 == 1) carpet_[i][j] = '1';
    }

    void Chocolate() {
        int placed = 0;
        for (const GridPoint spot : Spots(Scaled(3, 6), Rows() - 3, Rows())) {
            rows_[spot.x][spot.y] = plan_.difficulty > 0.5 && Below(2) ? 'I' : 'H';
            ++placed;
        }
        if (placed > 0) targets_.push_back({GameTargetType::Chocolate, 0, placed + Scaled(2, 8)});
    }

    // Bears of one by two cells near the bottom, each under jelly. A board
    // whose narrow bottom or monster leaves no room at the usual places gets
    // its one bear wherever two free cells lie side by side, low down.
    void Bears() {
        hasBears_ = true;
        const int i = Rows() - 2;
        int placed = 0;
        for (int j = 0; j + 1 < Columns() && placed < Scaled(1, 3); j += 3) {
            if (BearFits(i, j)) {
                PlaceBear(i, j);
                ++placed;
            }
        }
        for (int row = i; row >= i - 1 && placed == 0; --row) {
            for (int j = 0; j + 1 < Columns() && placed == 0; ++j) {
                if (BearFits(row, j)) {
                    PlaceBear(row, j);
                    ++placed;
                }
            }
        }
    }
    bool BearFits(int i, int j) const {
        return Free(i, j) && Free(i, j + 1) && !taken(i, j) && !taken(i, j + 1);
    }
    void PlaceBear(int i, int j) {
        bears_.push_back({i, j});
        for (const int column : {j, j + 1}) {
            jelly_[i][column] = '1';
            taken_.push_back({i, column});
        }
    }

    void FishAndEgg() {
        const std::vector<GridPoint> spots = Spots(Scaled(2, 4));
        for (std::size_t k = 0; k < spots.size(); ++k) {
            tools_[spots[k].x][spots[k].y] = k % 2 ? 'e' : 'f';
            rows_[spots[k].x][spots[k].y] = FixedColour();
        }
        ColourTargets(1);
    }

    void Factory() {
        for (const GridPoint spot : Spots(1, Rows() / 2, Rows() - 1))
            factories_[spot.x][spot.y] = static_cast<char>('0' + 1 + Below(Colours()));
        ColourTargets(1);
    }

    // A cat waits in the top row; it leaves at the bottom, so its column
    // must be open all the way down: the column nearest the middle that has
    // every cell and no blocker yet, and blockers laid after it keep out.
    void Cats() {
        const int middle = Columns() / 2;
        for (int away = 0; away <= middle; ++away) {
            for (const int column : {middle - away, middle + away}) {
                if (column < 0 || column >= Columns() || !OpenColumn(column)) continue;
                rows_[0][column] = 'X';
                catColumns_.push_back(column);
                targets_.push_back({GameTargetType::Cat, 1, 1 + (plan_.difficulty > 0.5 ? 1 : 0)});
                return;
            }
        }
    }
    // Every cell of the column there, holding nothing or a plain piece,
    // with nothing on it that holds a piece in place.
    bool OpenColumn(int j) const {
        for (int i = 0; i < Rows(); ++i) {
            const char cell = rows_[i][j];
            if (cell != '*' && (cell < '1' || cell > '6')) return false;
            for (const std::vector<std::string>* layer :
                 {&locks_, &oil_, &hard_, &firefly_, &moveStatic_, &factories_, &movingOil_})
                if ((*layer)[i][j] != '.') return false;
        }
        return true;
    }

    void TimeBombs() {
        for (const GridPoint spot : Spots(plan_.difficulty > 0.5 ? 2 : 1, 1, Rows() / 2)) {
            rows_[spot.x][spot.y] = FixedColour();
            timers_.push_back(spot);
        }
        if (targets_.empty()) ColourTargets(1);
    }

    // Stones over a colour piece and bombs, among plain ones; the harder
    // the level, the more stones and layers there are to break.
    void Hidden() {
        LevelDescription::Hidden hidden;
        std::vector<std::string> pieces = blank_;
        std::vector<std::string> tools = blank_;
        const std::vector<GridPoint> spots = Spots(Scaled(4, 9), Rows() / 3, Rows() - 1);
        for (std::size_t k = 0; k < spots.size(); ++k) {
            const auto [i, j] = spots[k];
            rows_[i][j] = static_cast<char>('A' + Below(Scaled(1, 3)));
            if (k == 0) {
                pieces[i][j] = '8';
            } else if (k < kHiddenTreats) {
                pieces[i][j] = FixedColour();
                tools[i][j] = 'b';
            }
        }
        hiddenPieces_ = pieces;
        hiddenTools_ = tools;
        hasHidden_ = !spots.empty();
        AutoTarget(GameTargetType::Stone);
    }

    // A cake of 2 x 2 cells in the middle of the board, when there is room.
    void Cake() {
        ColourTargets(1);
        const int i = Rows() / 2;
        const int j = Columns() / 2 - 1;
        for (int di = -1; di <= 2; ++di)
            for (int dj = -1; dj <= 2; ++dj)
                if (i + di < 0 || i + di >= Rows() || j + dj < 0 || j + dj >= Columns() ||
                    !Free(i + di, j + dj) || taken(i + di, j + dj))
                    return;
        for (int di = -1; di <= 2; ++di)
            for (int dj = -1; dj <= 2; ++dj) taken_.push_back({i + di, j + dj});
        for (int di = 0; di < 2; ++di)
            for (int dj = 0; dj < 2; ++dj) rows_[i + di][j + dj] = 'G';
    }

    // The monster starts low, as far as it can be from the top row it
    // climbs to; the level is lost when it gets there, after about as many
    // moves as the board has rows, so every target is cut to what fits in
    // them (see Build).
    void Monster() {
        ColourTargets(1);
        for (const GridPoint spot : Spots(1, Rows() - 2, Rows() - 1)) {
            rows_[spot.x][spot.y] = 'N';
            hasMonster_ = true;
        }
    }
    void MonsterTargets() {
        if (!hasMonster_) return;
        OneBear();
        // A bear to free takes moves of the climb from the colour target.
        const int climb = Rows() - 2 - (bears_.empty() ? 0 : kBearMoves);
        for (Target& target : targets_) {
            if (target.type == GameTargetType::Cat) {
                // One cat is all the climb leaves time to bring down.
                target.amount = 1;
            } else if (target.type == GameTargetType::Cookie) {
                target.amount =
                    Grown(std::max(4, static_cast<int>(climb * CollectedPerMove() + 0.5)));
            } else {
                target.amount = std::max(1, static_cast<int>(target.amount * kMonsterShare + 0.5));
            }
        }
    }
    // One bear is all the climb leaves time to free: the others go, and the
    // jelly laid only for them.
    void OneBear() {
        while (bears_.size() > 1) {
            const GridPoint bear = bears_.back();
            bears_.pop_back();
            if (hasJelly_) continue;
            for (const int column : {bear.y, bear.y + 1}) jelly_[bear.x][column] = '.';
        }
    }
    // The pieces of one colour a move brings in, about: fewer the more
    // colours share the board.
    double CollectedPerMove() const {
        const int colours = Colours();
        return colours <= 4 ? 3.0 : colours == 5 ? 2.0 : 1.3;
    }

    // A closed road round a block of 2 x 4 cells in the middle, when it is
    // all there.
    void Road() {
        ColourTargets(1);
        const int top = Rows() / 2 - 1;
        const int left = Columns() / 2 - 2;
        std::vector<GridPoint> road;
        for (int j = left; j < left + 4; ++j) road.push_back({top, j});
        for (int j = left + 3; j >= left; --j) road.push_back({top + 1, j});
        for (const GridPoint cell : road)
            if (!Free(cell.x, cell.y) || taken(cell.x, cell.y)) return;
        roads_.push_back(road);
    }

    char FixedColour() { return static_cast<char>('1' + Below(Colours())); }

    // The clock is set once the whole level is known (see Build).
    void Timed() { timed_ = true; }

    // --- the written level ---
    int Colours() const {
        if (plan_.introduces || plan_.rest || plan_.number < 30) return 4;
        return plan_.difficulty > 0.75 ? 6 : 5;
    }

    // The level's moves: as measured for it, or to spare while it is being
    // measured; the formula's guess for a level not measured yet.
    int Moves() const {
        if (timeTotal_ > 0 || allowance_ == LevelGenerator::Allowance::Generous)
            return kGenerousMoves;
        return Measured().value_or(FormulaMoves());
    }
    // The table measured the progression's own plan of each level; any
    // other plan is not what was measured.
    std::optional<int> Measured() const {
        if (plan_ != LevelProgression::Of(plan_.number)) return std::nullopt;
        return MeasuredMoves::Of(plan_.number);
    }
    int FormulaMoves() const {
        if (timeTotal_ > 0) return kGenerousMoves;
        return std::max(kFewestMoves, static_cast<int>(Allowance() + 0.5));
    }

    // The moves (or, on a timed level, the seconds) a typical run of the
    // autoplayer takes to meet the level's targets: a plain board of four
    // colours asks a few moves, and every mechanic, colour and step of
    // difficulty multiplies that by what it was found to cost.
    double Work() const {
        double work = 5.35 * std::pow(1.56, plan_.difficulty) * std::pow(0.76, cells_ / 64.0) *
                      kShapeEffort[static_cast<std::size_t>(plan_.shape)];
        if (Colours() == 5) work *= 2.36;
        if (Colours() >= 6) work *= 5.3;
        for (const Mechanic mechanic : plan_.mechanics) work *= Effort(mechanic);
        return work;
    }

    // The share of runs the level is meant to be won in: most in the opening
    // levels, about half later, fewer on a hard level, more on a new
    // mechanic's first level and on the rest after a hard one.
    double WinShare() const {
        if (plan_.number <= 30) return 0.76;
        if (plan_.hard) return 0.26;
        if (plan_.introduces || plan_.rest) return 0.56;
        return 0.54;
    }

    // The work times how far the runs spread above it: the allowance that
    // the meant share of runs finishes within.
    double Allowance() const { return Work() * Spread(WinShare()); }

    // How the runs' needs spread around the work, as the factor under which a
    // given share of them finishes.
    static double Spread(double share) {
        static constexpr std::array<std::pair<double, double>, 7> kSpread{{{0.20, 0.62},
                                                                           {0.36, 0.84},
                                                                           {0.50, 0.98},
                                                                           {0.58, 1.11},
                                                                           {0.70, 1.33},
                                                                           {0.86, 1.83},
                                                                           {0.90, 2.08}}};
        if (share <= kSpread.front().first) return kSpread.front().second;
        for (std::size_t k = 1; k < kSpread.size(); ++k) {
            const auto [high, above] = kSpread[k];
            const auto [low, below] = kSpread[k - 1];
            if (share <= high) return below + (above - below) * (share - low) / (high - low);
        }
        return kSpread.back().second;
    }

    // The score that fills the score bar, in whole tens. The autoplayer's
    // runs score about the same for every move they make (more with fewer
    // colours, more on a bigger board): a win scoring as the weakest tenth of
    // its runs reaches the first star mark, one scoring as the best sixth the
    // third. A timed level counts a move for every eight seconds.
    int TargetScore(int moves) const {
        const double perMove = Colours() <= 4 ? 47 : Colours() == 5 ? 30 : 18;
        const double turns = timeTotal_ > 0 ? timeTotal_ / 8.0 : moves;
        return std::max(50, 10 * static_cast<int>(perMove * turns * cells_ / 640.0 + 0.5));
    }

    // A timed level's clock, as measured, or to spare while it is being
    // measured; unmeasured, the formula's guess in whole five seconds.
    int Seconds() const {
        if (allowance_ == LevelGenerator::Allowance::Generous) return kGenerousSeconds;
        return Measured().value_or(std::max(20, 5 * static_cast<int>(Allowance() / 5 + 0.5)));
    }

    void Layers(LevelDescription& level) const {
        const auto layer = [&](const std::vector<std::string>& rows, bool any) {
            return any ? BoardSketch::Digits(level, rows) : std::vector<int>{};
        };
        const auto used = [&](const std::vector<std::string>& rows) { return rows != blank_; };
        if (used(locks_)) level.locks = BoardSketch::Locks(level, locks_);
        if (used(oil_)) {
            for (const int v : BoardSketch::Digits(level, oil_))
                level.oil.push_back(static_cast<OilType>(v));
        }
        level.hardStones = layer(hard_, used(hard_));
        level.fireflies = layer(firefly_, used(firefly_));
        level.moveStaticStone = layer(moveStatic_, used(moveStatic_));
        level.carpet = layer(carpet_, used(carpet_));
        level.factories = layer(factories_, used(factories_));
        level.movableOil = layer(movingOil_, used(movingOil_));
        if (used(tools_)) level.tools = BoardSketch::Tools(level, tools_);
        if (!bears_.empty()) {
            level.bears.assign(static_cast<std::size_t>(level.CellCount()), '0');
            for (const GridPoint bear : bears_)
                level.bears[static_cast<std::size_t>(level.Index(bear))] = 'a';
        }
    }

    // The top cell of every column, so a board whose top row is short still
    // fills every column.
    std::vector<GridPoint> Spawners() const {
        std::vector<GridPoint> spawners;
        for (int j = 0; j < Columns(); ++j) {
            for (int i = 0; i < Rows(); ++i) {
                if (rows_[i][j] == '.') continue;
                spawners.push_back({i, j});
                break;
            }
        }
        return spawners;
    }

    // Portals over the split board's gap, walls on the walled board.
    void Links(LevelDescription& level) const {
        if (plan_.shape == kSplitShape) {
            for (int j = 0; j < level.columns; ++j) level.portals.push_back({{3, j}, {5, j}});
        }
        if (plan_.shape == kWallShape) {
            for (const int j : {1, 2, 5, 6}) level.bars.push_back({{3, j}, {4, j}});
        }
        level.roads = roads_;
    }

    void Timers(LevelDescription& level) const {
        if (!hasHidden_ && timers_.empty()) return;
        if (hasHidden_) {
            LevelDescription::Hidden hidden;
            hidden.pieces = BoardSketch::Pieces(level, hiddenPieces_);
            hidden.tools = BoardSketch::Tools(level, hiddenTools_);
            level.hidden = hidden;
        }
        if (!timers_.empty()) {
            level.timers.assign(static_cast<std::size_t>(level.CellCount()), 0);
            for (const GridPoint spot : timers_)
                level.timers[static_cast<std::size_t>(level.Index(spot))] = Countdown(level.moves);
        }
    }

    // A time bomb's countdown comes from the formula's moves, not the
    // level's, so the level measured with moves to spare is the game played
    // with its measured moves; only a bomb that would outlast them goes off
    // on the last move but one.
    int Countdown(int moves) const {
        const int countdown =
            std::max(kFewestMoves,
                     std::min(FormulaMoves() - 4, 15 + 5 * static_cast<int>(plan_.number % 3)));
        return std::min(countdown, moves - 1);
    }

    const LevelPlan& plan_;
    LevelGenerator::Allowance allowance_;
    int targetPercent_;
    std::vector<std::string> rows_;
    std::vector<std::string> blank_;
    std::vector<std::string> jelly_, locks_, oil_, hard_, firefly_, moveStatic_, carpet_,
        factories_, movingOil_, tools_;
    std::vector<std::string> hiddenPieces_, hiddenTools_;
    std::vector<GridPoint> taken_, bears_, timers_;
    std::vector<int> catColumns_;
    std::vector<std::vector<GridPoint>> roads_;
    std::vector<Target> targets_;
    std::vector<GameTargetType> autoTargets_;
    std::optional<LevelDescription::Tutorial> tutorial_;
    std::optional<LevelDescription::Hidden> hidden_;
    bool hasJelly_ = false;
    bool hasBears_ = false;
    bool hasCarpet_ = false;
    bool hasHidden_ = false;
    bool hasMonster_ = false;
    bool timed_ = false;
    int timeTotal_ = 0;
    int cells_ = 0;
    std::uint64_t state_;
};

}  // namespace

LevelDescription LevelGenerator::Make(const LevelPlan& plan, Allowance allowance,
                                      std::optional<int> targets) {
    // The table grew the targets of the progression's own plan only.
    const bool planned = plan == LevelProgression::Of(plan.number);
    const int percent = targets.value_or(planned ? MeasuredMoves::Targets(plan.number) : 100);
    return Builder(plan, allowance, percent).Build();
}

std::vector<OpeningLevel> LevelGenerator::AllLevels() {
    std::vector<OpeningLevel> levels = OpeningLevels::All();
    for (const LevelPlan& plan : LevelProgression::All())
        levels.push_back({plan.number, Make(plan)});
    return levels;
}

}  // namespace crumble
