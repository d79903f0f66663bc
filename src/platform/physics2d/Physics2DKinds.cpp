/*
 * Makes BoxCollider2D available to templates through a reader that hands template fields to the
 * collider's setters.
 */
#include "platform/physics2d/Physics2DKinds.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace crumble {
namespace {

void ReadBoxCollider(BoxCollider2D& box, TemplateFields& fields) {
    // Starts from the current size, and the setter runs only when the read succeeds, so otherwise
    // the box keeps its value.
    Vector2 value = box.size();
    if (fields.Read("size", value)) box.SetSize(value);
    value = box.offset();
    if (fields.Read("offset", value)) box.SetOffset(value);
    bool enabled = box.enabled();
    if (fields.Read("enabled", enabled)) box.SetEnabled(enabled);
}

}  // namespace

void RegisterPhysics2DKinds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", &ReadBoxCollider);
}

}  // namespace crumble
