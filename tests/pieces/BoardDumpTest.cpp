/*
 * Checks the JSON text that BoardDump writes for a board, once in full on a small fresh board and
 * once after the board has been changed by hand. The first test compares raw text and so fixes the
 * format itself. The second parses the dump and looks only at the values that were changed and at
 * the cells around a removed piece.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/BoardDump.h"
#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"

namespace crumble::test {
namespace {

using BoardDumpTest = BoardFixture;

// The whole dump of a small board: every key in its place, enumeration values
// by name, cells in index order with the hole, the jelly and the lock.
TEST_F(BoardDumpTest, WritesTheWholeBoardInTheDumpFormat) {
    // The picture covers a jelly, a hole and a lock in four cells. Tiles alternate by i + j: (0,
    // 0) and (1, 1) are light, (0, 1) is dark, and the hole has none.
    Board& built = Build({"1 2/j2", ". 3/l1"}, 3, [](LevelLoader& level) {
        level.moves = 20;
        level.AddTarget(GameTarget(GameTargetType::Cookie, 2, 10, ""));
        level.AddTarget(GameTarget(GameTargetType::Cat, ItemType::Cat1, 0, 4, ""));
    });
    const char* expected = R"({
  "level": 1,
  "row": 2,
  "column": 2,
  "state": "WaitUserSwap",
  "moveLeft": 20,
  "timeLeft": 0,
  "score": 0,
  "targets": [
    {
      "type": "Cookie",
      "itemType": "None",
      "color": 2,
      "amount": 10
    },
    {
      "type": "Cat",
      "itemType": "Cat1",
      "color": 0,
      "amount": 4
    }
  ],
  "cells": [
    {
      "i": 0,
      "j": 0,
      "tile": "LightTile",
      "item": {
        "type": "Cookie1",
        "color": 1,
        "layerNumber": -1
      },
      "jelly": "None",
      "lock": "None",
      "oil": "None",
      "footcloth": false
    },
    {
      "i": 0,
      "j": 1,
      "tile": "DarkTile",
      "item": {
        "type": "Cookie2",
        "color": 2,
        "layerNumber": -1
      },
      "jelly": "Jelly2",
      "lock": "None",
      "oil": "None",
      "footcloth": false
    },
    {
      "i": 1,
      "j": 0,
      "tile": "None",
      "item": null,
      "jelly": "None",
      "lock": "None",
      "oil": "None",
      "footcloth": false
    },
    {
      "i": 1,
      "j": 1,
      "tile": "LightTile",
      "item": {
        "type": "Cookie3",
        "color": 3,
        "layerNumber": -1
      },
      "jelly": "None",
      "lock": "Lock1",
      "oil": "None",
      "footcloth": false
    }
  ]
}
)";
    // A plain string comparison, so indentation, key order and the final line break all count.
    EXPECT_EQ(BoardDump::Write(built), expected);
}

// What play changes shows in the dump: a piece gone, a target counted down,
// the state, the moves.
TEST_F(BoardDumpTest, ShowsTheBoardAsItIsNow) {
    Board& built = Build({"1 2", "2 1"}, 3, [](LevelLoader& level) {
        level.moves = 9;
        level.AddTarget(GameTarget(GameTargetType::Cookie, 1, 5, ""));
    });
    // No frame runs between these edits and the dump, so it has to read the live board and level
    // rather than something stored at build time.
    built.moveLeft = 8;
    built.state = GameState::GameWin;
    level().gameTargetData.front()->amount = 2;
    GameObject::DestroyImmediate(&Piece(1, 0)->gameObject());
    const auto dump = nlohmann::json::parse(BoardDump::Write(built));
    EXPECT_EQ(dump["state"], "GameWin");
    EXPECT_EQ(dump["moveLeft"], 8);
    EXPECT_EQ(dump["targets"][0]["amount"], 2);
    ASSERT_EQ(dump["cells"].size(), 4u);
    // Cells are in index order: entry 2 is (1, 0), whose piece was destroyed, and entry 3 is (1,
    // 1). The emptied cell keeps its place, with a null item.
    EXPECT_TRUE(dump["cells"][2]["item"].is_null());
    EXPECT_EQ(dump["cells"][3]["item"]["type"], "Cookie1");
}

}  // namespace
}  // namespace crumble::test
