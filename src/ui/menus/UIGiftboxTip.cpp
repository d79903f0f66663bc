/*
 * Fills the chest tip from giftType: Start shows one of the two body texts, hides the other, and
 * picks the matching title and picture. The choice is made there and not repeated, so giftType,
 * targetLevel and the sprites must be set before Start runs.
 */
#include "ui/menus/UIGiftboxTip.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/PanelPopIn.h"

namespace crumble {

void UIGiftboxTip::Show() {
    PopIn(*this);
}

// The tags wrap only the level: 20 reads "Reach Level 20 to open!" with "Level 20" coloured and at
// size 28.
std::string UIGiftboxTip::BlueText(int level) {
    return "Reach <size=28><color=#FDFF56FF>Level " + std::to_string(level) +
           "</color></size> to open!";
}

void UIGiftboxTip::Awake() {
    BaseUIPanel::Awake();
    txtContentBlue = FindPart<Text>(transform(), "Content/TextContentBlue");
    txtContentRed = FindPart<Text>(transform(), "Content/TextContentRed");
    imgGiftbox = FindPart<Image>(transform(), "Content/ImageGiftbox");
    txtTitle = FindPart<Text>(transform(), "Content/TextTitle");
}

void UIGiftboxTip::Start() {
    BaseUIPanel::Start();
    const bool red = giftType == Type::Red;
    if (txtContentRed) {
        txtContentRed->gameObject().SetActive(red);
        if (red) txtContentRed->SetText(textRed);
    }
    if (txtContentBlue) {
        txtContentBlue->gameObject().SetActive(!red);
        if (!red) txtContentBlue->SetText(BlueText(targetLevel));
    }
    if (txtTitle) txtTitle->SetText(red ? textRedTitle : textBlueTitle);
    if (imgGiftbox) imgGiftbox->SetSprite(red ? spriteRed : spriteBlue);
}

}  // namespace crumble
