#include "pieces/PieceComponents.h"

#include "pieces/Footcloth.h"
#include "pieces/GiftBox.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"
#include "pieces/Tile.h"
#include "platform/assets/ComponentRegistry.h"

namespace crumble {

void RegisterPieceComponents() {
    // The board sets every field of these as it builds, so templates only name them.
    ComponentRegistry::Register<Node>("Node", nullptr);
    ComponentRegistry::Register<Tile>("Tile", nullptr);
    ComponentRegistry::Register<Item>("Item", nullptr);
    ComponentRegistry::Register<Jelly>("Jelly", nullptr);
    ComponentRegistry::Register<Lock>("Lock", nullptr);
    ComponentRegistry::Register<Oil>("Oil", nullptr);
    ComponentRegistry::Register<GiftBox>("GiftBox", &GiftBox::ReadFields);
}

}  // namespace crumble
