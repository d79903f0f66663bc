/*
 * Each frame sets the shell's rotation to zero, undoing any turn.
 */
#include "pieces/MovableOil.h"

#include "platform/core/Transform.h"

namespace crumble {

void MovableOil::Update() {
    transform().SetEulerAngles(Vector3::zero());
}

}  // namespace crumble
