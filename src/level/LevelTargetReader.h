#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/ConfigReader.h"
#include "level/GameTarget.h"

namespace crumble {

class LevelLoader;

// The level's targets, appended in display order after the carpet target:
// the automatic ones counted from the board as loaded, the explicit ones with
// the amount written, then the jelly-or-bear target.
class LevelTargetReader {
public:
    // One row of the target table: the key, and the target it makes.
    struct Kind {
        std::string_view key;
        GameTargetType type;
        ItemType itemType;
        int color;
        std::string_view spritePath;
    };

    LevelTargetReader(LevelLoader& model, std::optional<std::string> targetText)
        : model_(model), text_(std::move(targetText)) {}

    // A level screen file without a [target] section is a LevelLoadError.
    void LoadTargets();
    // `jelly` is the jelly grid with road cells cleared.
    void LoadJellyOrBear(const ConfigReader::Ints& jelly);

    // The explicit keys, in the order they are read.
    static const std::vector<Kind>& ExplicitKinds();

private:
    void LoadAuto();
    void LoadAutoFirefly();
    void LoadAutoCount(GameTargetType type, std::string_view sprite, int count);
    void LoadTarget(const Kind& kind);
    bool Has(GameTargetType type) const;
    bool HasMetTarget() const;  // a target of amount 0, of any kind
    int CountKinds(bool (*test)(ItemType)) const;

    LevelLoader& model_;
    std::optional<std::string> text_;
};

}  // namespace crumble
