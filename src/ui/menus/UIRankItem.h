#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/RankItemData.h"

namespace crumble {

class Image;
class Sprite;
class Text;

// One row of the leaderboard: place (a medal for the first three), name,
// highest level, stars and an avatar remembered per player. The rows come
// from outside the game, so names show exactly as written and numbers that
// do not read as whole numbers read as 0.
class UIRankItem : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> imageHeads;
    Ref<Text> textName;
    Ref<Text> textLevel;
    Ref<Text> textStar;
    Ref<Image> imageRank1;
    Ref<Image> imageRank2;
    Ref<Image> imageRank3;
    Ref<Text> textRank;
    Ref<Image> imageHead;
    std::optional<RankItemData> rankItemData;
    int rankNum = 0;
    bool isLocalPlayer = false;

    // A whole number of the text; 0 when it is none (empty, other signs, out of range).
    static int WholeNumber(std::string_view text);

    void SetData(int rankNum, RankItemData data);
    void Init();
    // The level and stars of a row that has no data from the service.
    void ShowProgress(int level, int stars);

protected:
    void Awake() override;
    void Start() override { Init(); }

private:
    void ShowPlace();
    void ShowAvatar();
    int AvatarIndex() const;
};

}  // namespace crumble
