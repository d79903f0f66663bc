#pragma once

#include "level/JellyType.h"
#include "level/LockType.h"
#include "level/OilType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class Node;

// The markers laid on a cell or carried by a piece. Each holds its strength;
// the hits that lower it come with the destruction rules.
class Jelly : public Component {
public:
    JellyType type = JellyType::None;
    Ref<Node> node;
};

class Lock : public Component {
public:
    LockType type = LockType::None;
};

class Oil : public Component {
public:
    OilType type = OilType::None;
};

// The carpet on a cell.
class Footcloth : public Component {};

// The oil shell a piece carries; it moves with the piece.
class MovableOil : public Component {
public:
    int layerNumber = 0;
};

}  // namespace crumble
