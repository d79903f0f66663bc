/*
 * Turns the live board and the current level into one JSON object and returns it as indented text.
 * Write takes the level number from the LevelLoader singleton and the counters from the board,
 * then calls Targets for the goals and Cell for each node, and Cell calls Piece for what lies on
 * it. Keys come out in the order they are assigned, because the JSON type is the ordered one, so
 * moving an assignment changes the text.
 */
#include "board/BoardDump.h"

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "level/LevelNames.h"
#include "pieces/Footcloth.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/Tile.h"

namespace crumble {
namespace {

using Json = nlohmann::ordered_json;

std::string Text(std::string_view name) {
    return std::string(name);
}

Json Targets() {
    Json targets = Json::array();
    const LevelLoader* level = LevelLoader::Instance();
    // Without a loader the result is an empty array, not null, so "targets" keeps one type.
    if (!level) return targets;
    for (const auto& target : level->gameTargetData) {
        Json entry;
        entry["type"] = Text(LevelNames::Name(target->type));
        entry["itemType"] = Text(ItemTypes::Name(target->itemType));
        entry["color"] = target->color;
        entry["amount"] = target->amount;
        targets.push_back(std::move(entry));
    }
    return targets;
}

Json Piece(const Item* piece) {
    // A null pointer becomes JSON null, so the "item" key is present even for an empty cell.
    if (!piece) return nullptr;
    Json entry;
    entry["type"] = Text(ItemTypes::Name(piece->type));
    entry["color"] = piece->color;
    entry["layerNumber"] = piece->layerNumber;
    return entry;
}

Json Cell(const Node& cell) {
    Json entry;
    entry["i"] = cell.i;
    entry["j"] = cell.j;
    entry["tile"] = Text(LevelNames::Name(cell.type));
    entry["item"] = Piece(cell.item.get());
    // An absent marker and one whose type is None give the same name; lock and oil follow the same
    // rule.
    entry["jelly"] = Text(LevelNames::Name(cell.jelly ? cell.jelly->type : JellyType::None));
    entry["lock"] =
        Text(LevelNames::Name(cell.lockScript ? cell.lockScript->type : LockType::None));
    entry["oil"] = Text(LevelNames::Name(cell.oil ? cell.oil->type : OilType::None));
    entry["footcloth"] = bool(cell.footcloth);
    return entry;
}

}  // namespace

std::string_view BoardDump::Name(GameState state) {
    switch (state) {
        case GameState::WaitUserSwap:
            return "WaitUserSwap";
        case GameState::NoMatchesRegenerate:
            return "NoMatchesRegenerate";
        case GameState::BonusTime:
            return "BonusTime";
        case GameState::GameFailed:
            return "GameFailed";
        case GameState::GameWin:
            return "GameWin";
    }
    return "?";
}

std::string BoardDump::Write(Board& board) {
    const LevelLoader* level = LevelLoader::Instance();
    Json dump;
    dump["level"] = level ? level->level : 0;
    dump["row"] = board.Row();
    dump["column"] = board.Column();
    dump["state"] = Text(Name(board.state));
    dump["moveLeft"] = board.moveLeft;
    dump["timeLeft"] = board.timeLeft;
    dump["score"] = board.score;
    dump["targets"] = Targets();
    Json cells = Json::array();
    for (const Ref<Node>& cell : board.nodes) {
        // Null nodes are skipped, so a 9 by 9 board with two of them lists 79 cells; find a cell
        // by its "i" and "j", not by its array position.
        if (cell) cells.push_back(Cell(*cell));
    }
    dump["cells"] = std::move(cells);
    return dump.dump(2) + "\n";
}

}  // namespace crumble
