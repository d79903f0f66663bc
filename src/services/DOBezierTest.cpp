/*
 * Polls the button once per Update and, on a press, lets Fly check the references, put the mover
 * at the start, sample the curve through BezierUtil into path and hand those points to a tween.
 */
#include "services/DOBezierTest.h"

#include <string>

#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "services/BezierUtil.h"

namespace crumble {

void DOBezierTest::ReadFields(DOBezierTest& self, TemplateFields& fields) {
    std::string ease;
    if (fields.Read("easeType", ease)) {
        if (const std::optional<Ease> named = EaseFromName(ease)) {
            self.easeType = *named;
        } else {
            fields.Error("easeType", "\"" + ease + "\" names no ease; the flight stays linear");
        }
    }
    fields.Read("segament", self.segament);
    fields.Read("duration", self.duration);
    fields.ReadRef("point1", self.point1);
    fields.ReadRef("point2", self.point2);
    fields.ReadRef("point3", self.point3);
    fields.ReadRef("moveObject", self.moveObject);
}

// The defaulted copy constructor copies the four references as they are, so each goes through the
// map here to be replaced by its counterpart for the copy.
void DOBezierTest::OnCopied(const CopyMap& map) {
    point1 = map.Remap(point1);
    point2 = map.Remap(point2);
    point3 = map.Remap(point3);
    moveObject = map.Remap(moveObject);
}

void DOBezierTest::Update() {
    if (Input::GetMouseButtonDown(0)) Fly();
}

void DOBezierTest::Fly() {
    if (!moveObject || !point1 || !point2 || !point3) {
        Log::Error("DOBezierTest on '", gameObject().name(), "': a point or the mover is missing");
        return;
    }
    moveObject->SetPosition(point1->position());
    path =
        BezierUtil::GetPath(segament, point1->position(), point2->position(), point3->position());
    // The sampled points already bend along the curve, so the path between them is linear.
    Tween::Path(*moveObject, path, duration, PathType::Linear).SetEase(easeType);
}

}  // namespace crumble
