/*
 * Draws one leaderboard row from text that came from outside. SetData stores the entry and parses
 * its place; Init, run by Start or called again by the owner, writes the texts, the medal or place
 * number, and the avatar. A row without an entry can show the player's own numbers through
 * ShowProgress, and Init returns early for it, so those numbers survive Start.
 */
#include "ui/menus/UIRankItem.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/sys/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"

namespace crumble {

int UIRankItem::WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12" gives 12, while "12a", " 12" and "+5" give 0. A minus
    // sign is accepted, so "-3" gives -3.
    return error == std::errc{} && stop == end ? value : 0;
}

void UIRankItem::Awake() {
    textName = FindPart<Text>(transform(), "TextName");
    // Names are the players' own: shown as written, never read as markup.
    if (textName) textName->SetSupportRichText(false);
    textLevel = FindPart<Text>(transform(), "Level/Text");
    textStar = FindPart<Text>(transform(), "Star/Text");
    imageRank1 = FindPart<Image>(transform(), "Rank/Image1");
    imageRank2 = FindPart<Image>(transform(), "Rank/Image2");
    imageRank3 = FindPart<Image>(transform(), "Rank/Image3");
    textRank = FindPart<Text>(transform(), "Rank/Text");
    imageHead = FindPart<Image>(transform(), "ImageHead");
}

void UIRankItem::SetData(int /*rankNum*/, RankItemData data) {
    // The place is parsed before the entry is moved from on the next line.
    rankNum = WholeNumber(data.rank);
    rankItemData = std::move(data);
}

void UIRankItem::Init() {
    if (!rankItemData) return;
    if (textName && !isLocalPlayer) textName->SetText(rankItemData->userName);
    if (textLevel) textLevel->SetText(rankItemData->score);
    if (textStar) {
        // Stars are worked out as three per level, so a score of "12" shows 36. The product is
        // taken in 64 bits because three times a large int would overflow.
        textStar->SetText(std::to_string(std::int64_t{WholeNumber(rankItemData->score)} * 3));
    }
    ShowPlace();
    ShowAvatar();
}

void UIRankItem::ShowProgress(int level, int stars) {
    if (textLevel) textLevel->SetText(std::to_string(level));
    if (textStar) textStar->SetText(std::to_string(stars));
}

void UIRankItem::ShowPlace() {
    const Ref<Image>* medals[] = {&imageRank1, &imageRank2, &imageRank3};
    for (int place = 1; place <= 3; ++place) {
        // At most one medal is on: place 2 lights the second and hides the number. Place 0, from
        // unreadable text, shows no medal and the number 0.
        if (const Ref<Image>& medal = *medals[place - 1])
            medal->gameObject().SetActive(rankNum == place);
    }
    const bool medalled = rankNum >= 1 && rankNum <= 3;
    if (!textRank) return;
    textRank->gameObject().SetActive(!medalled);
    if (!medalled) textRank->SetText(std::to_string(rankNum));
}

// The index remembered for the player; a first sight draws one and remembers
// it. An index the pictures do not have (an older save, fewer pictures) is
// folded into range rather than read past the end.
int UIRankItem::AvatarIndex() const {
    const int count = static_cast<int>(imageHeads.size());
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return 0;
    int index = data->GetPlayerHeadImageIndex(rankItemData->playerId);
    // -1 means no picture is remembered for this player yet.
    if (index == -1) {
        index = Random::Global().Range(0, count);
        data->AddPlayerHeadImageIndex(rankItemData->playerId, index);
    }
    // Adding count handles negative remainders: with 4 pictures, 9 becomes 1 and -3 also becomes
    // 1. The count must not be 0, which ShowAvatar checks before calling.
    return (index % count + count) % count;
}

void UIRankItem::ShowAvatar() {
    if (!imageHead || imageHeads.empty()) return;
    imageHead->SetSprite(imageHeads[static_cast<std::size_t>(AvatarIndex())]);
}

}  // namespace crumble
