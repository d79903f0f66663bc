#include "ingame/PlayFixture.h"
#include "platform/core/GameObject.h"
#include "ui/framework/UIManager.h"

namespace crumble::test {
namespace {

using PlayScreen = PlayFixture;

// The play scene opens a level with its board built and the three canvases the
// bars, the registry's panels and the effects are made under, without an error.
TEST_F(PlayScreen, OpensALevelWithTheBoardAndItsCanvases) {
    Board& board = Play({"1 2 3", "2 3 1", "3 1 2"});
    EXPECT_EQ(board.nodes.size(), 9u);
    for (const char* canvas : {"Canvas", "CanvasUI2", "CanvasFX", "PlayScreen/CanvasFX/Panel"})
        EXPECT_NE(GameObject::Find(canvas), nullptr) << canvas;
    EXPECT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

}  // namespace
}  // namespace crumble::test
