#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace crumble {

class GameObject;
class RectTransform;

// A vertical scroll view: the content (a child of the viewport, usually as
// tall as its list) moves up and down under the viewport as the pointer drags
// it. Let go, it glides on and slows down (inertia, decelerationRate is the
// speed left after a second); dragged past an end, it gives way less and less
// and springs back once let go (Elastic, over `elasticity` seconds), or stops
// dead at the ends (Clamped). The normalised position is 1 at the top, 0 at
// the bottom; onValueChanged hears it whenever the content or the view moves.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The viewport: its own rectangle unless one is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    // Units a second, in the content's parent's space.
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    bool dragging() const { return dragging_; }

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    Vector2 normalizedPosition() { return {0, verticalNormalizedPosition()}; }

    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnCopied(const CopyMap& map) override;

private:
    struct Span {
        float min = 0, max = 0;
        float size() const { return max - min; }
        bool operator==(const Span&) const = default;
    };

    void UpdateBounds();
    // How far the content must move back to rest inside the view after moving by delta.
    float CalculateOffset(float delta) const;
    float ContentY() const;
    void SetContentY(float y);
    // The pointer's height in the content's parent's space.
    float PointerY(Vector2 screen) const;
    Span SpanInParent(RectTransform& rect) const;

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    UIEvent<Vector2> onValueChanged_;

    float velocity_ = 0;
    bool dragging_ = false;
    float pointerStart_ = 0;
    float contentStart_ = 0;
    Span viewBounds_, contentBounds_;
    Span prevView_, prevContent_;
    float prevPosition_ = 0;
    bool havePrev_ = false;
};

}  // namespace crumble
