#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/MessageCenter.h"

namespace crumble {

class Image;
class Text;

// One level button of the map's road: its number and best stars once the
// player has reached it, a locked look before that.
class UILevelItem3 : public Behaviour {
public:
    int level = 0;
    bool isLock = false;
    int star = 0;
    Ref<Image> imageLevelOpen;  // the child "Image": the button's look once reached
    Ref<Text> txtLevel;         // the child "Text"
    Ref<Image> imageStar1;
    Ref<Image> imageStar2;
    Ref<Image> imageStar3;
    std::array<Ref<Image>, 3> imageLevelStarBGs;  // the empty slots "ImageStarBG1" to 3

    void Set(int levelNumber);
    // What a press on a reached level's button does: the level's info panel,
    // or the life shop when no life is left to play with.
    static void OpenLevelInfo(int levelNumber);
    void RefreshView();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void ShowOpenLook(bool shown);
    void OnClick();

    MessageCenter::ListenerId refresh_ = 0;
};

}  // namespace crumble
