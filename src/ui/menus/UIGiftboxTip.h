/*
 * Holds what the chest tip needs for both of its variants, with giftType selecting the text, title
 * and picture that Start uses.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Image;
class Sprite;
class Text;

// Says what opens a closed chest of the map: a task level, or 20 stars.
class UIGiftboxTip : public BaseUIPanel {
public:
    enum class Type { Blue = 0, Red = 1 };

    Type giftType = Type::Blue;
    // Goes into the blue text only; a red tip ignores it.
    int targetLevel = 20;
    std::shared_ptr<Sprite> spriteBlue;
    std::shared_ptr<Sprite> spriteRed;
    const std::string textRed =
        "Collect <size=34><color=#FDFF56FF> 20 stars</color> </size> from levels\nto open!";
    const std::string textRedTitle = "Star Chest";
    const std::string textBlueTitle = "Zorv Chest";
    // Awake fills these four references, and Start skips one whose part was not found.
    Ref<Text> txtContentBlue;
    Ref<Text> txtContentRed;
    Ref<Image> imgGiftbox;
    Ref<Text> txtTitle;

    static std::string BlueText(int level);
    void Show() override;
    UIType GetUIType() const override { return UIType::GiftboxTip; }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace crumble
