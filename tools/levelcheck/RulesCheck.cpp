/*
 * Tests the move count, the target list and the magic charge one after another; no test stops the
 * next, so one run can report a problem from each.
 */
#include "tools/levelcheck/RulesCheck.h"

#include "level/ConfigReader.h"

namespace crumble {

void RulesCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const LevelLoader& model = level.model();
    if (model.moves < 1) {
        problems.Error("rules", "config/moves_total",
                       std::to_string(model.moves) + " moves: the level fails before it starts");
    }
    if (model.gameTargetData.empty()) {
        problems.Error("rules", "target", "no target: the level is won before the first move");
    }
    // Presence is looked up in the file's text, because the number in the model does not show
    // whether this level wrote it. The value is judged only once the key is found.
    const std::optional<std::string> charge =
        ConfigReader::ReadKey(level.document().all, "magic_charge_need");
    if (!charge) {
        problems.Error("rules", "magic_charge_need",
                       "the magic charge is not written: the level takes whatever charge the "
                       "level played before it had");
    } else if (model.magicChargePoint < 1) {
        problems.Error("rules", "magic_charge_need",
                       "a charge of " + std::to_string(model.magicChargePoint) +
                           " fills the magic meter with nothing");
    }
}

}  // namespace crumble
