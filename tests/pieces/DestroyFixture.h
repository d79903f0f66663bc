#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"
#include "pieces/Item.h"
#include "pieces/MovableOil.h"
#include "pieces/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace crumble::test {

// Board pictures plus what the pictures cannot say: hidden pieces, other
// kinds placed by hand, a carpet target, a moving-oil shell.
class DestroyFixture : public BoardFixture {
protected:
    // A removal's shrink: 0.35 s at 60 frames a second, counted from the
    // tween's first step in the frame after the call.
    static constexpr int kRemovalFrames = 21;
    // A lock, oil or shell hit leaves the piece flagged for 0.25 s.
    static constexpr int kMarkerResetFrames = 15;

    struct Placed {
        int i = 0;
        int j = 0;
        ItemType kind = ItemType::None;
        int layers = -1;
        int color = -1;
    };

    // Builds the picture with some cells replaced by `placed` kinds and the
    // hidden layer's pieces given as (cell index, kind).
    Board& BuildWith(const std::vector<std::string>& rows, std::vector<Placed> placed,
                     std::vector<std::pair<int, ItemType>> hidden = {}, int carpetTarget = -1) {
        return Build(rows, 6, [&](LevelLoader& level) {
            const auto count = static_cast<std::size_t>(level.row * level.column);
            for (const Placed& p : placed) {
                const auto index = static_cast<std::size_t>(p.i * level.column + p.j);
                level.itemLayerData[index] = p.kind;
                level.itemDetailedInfomation[index].type = p.kind;
                level.itemDetailedInfomation[index].layerNumber = p.layers;
                if (p.color != -1) level.itemDetailedInfomation[index].color = p.color;
            }
            level.hideConfigItemLayerData.assign(count, ItemType::None);
            for (const auto& [index, kind] : hidden)
                level.hideConfigItemLayerData[static_cast<std::size_t>(index)] = kind;
            if (carpetTarget >= 0)
                level.gameTargetData.push_back(std::make_unique<GameTarget>(
                    GameTargetType::Footcloth, 0, carpetTarget, std::string()));
        });
    }

    // Gives the piece a moving-oil shell of `layers`.
    MovableOil& Shell(Item& piece, int layers) {
        GameObject* object = GameObject::Create("moveoil", &piece.transform());
        auto* shell = object->AddComponent<MovableOil>();
        shell->layerNumber = layers;
        piece.movableOil = shell;
        return *shell;
    }

    ItemType KindAt(int i, int j) {
        const Item* piece = Piece(i, j);
        return piece ? piece->type : ItemType::None;
    }
};

}  // namespace crumble::test
