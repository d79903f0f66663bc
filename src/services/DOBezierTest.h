#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace crumble {

class CopyMap;
class TemplateFields;
class Transform;

// A try-out of curved flights, outside the game's flow: every press of the
// primary pointer button puts moveObject on point1 and flies it along the
// quadratic curve through the three points, as `segament` straight pieces
// over `duration` seconds with the ease easeType.
class DOBezierTest : public Component {
public:
    DOBezierTest() = default;
    DOBezierTest(const DOBezierTest& other) = default;

    // "easeType" (a curve's name), "segament", "duration", "point1", "point2",
    // "point3" and "moveObject" (objects of the template).
    static void ReadFields(DOBezierTest& self, TemplateFields& fields);

    Ease easeType = Ease::Linear;
    int segament = 20;
    float duration = 2;  // seconds
    Ref<Transform> point1;
    Ref<Transform> point2;
    Ref<Transform> point3;
    Ref<Transform> moveObject;
    std::vector<Vector3> path;  // the points of the last flight

protected:
    void Update() override;
    void OnCopied(const CopyMap& map) override;

private:
    void Fly();
};

}  // namespace crumble
