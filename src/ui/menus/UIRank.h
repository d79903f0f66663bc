#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "services/RankItemData.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Button;
class GameObject;
class Image;
class ObjectTemplate;
class Transform;
class UIRankItem;

// The leaderboard page of the map's tab bar: the rows the native layer
// delivers, the player's own row pinned below them, and a button to connect
// to the leaderboard service. The game itself asks the service for nothing.
class UIRank : public BaseUIPanel {
public:
    static constexpr int kSortingOrder = 40;
    static constexpr std::string_view kRowTemplate = "Prefabs/UI/UIRankItemTemplate";
    static constexpr std::string_view kTestRows = "Config/TestLeaderboardData";

    Ref<Transform> TransContent;
    Ref<Transform> TransGoogleConnect;
    Ref<Button> btnConnect;
    Ref<Image> ImageLoading;
    Ref<Image> imageComingSoon;
    Ref<UIRankItem> playerRankItem;
    std::shared_ptr<const ObjectTemplate> rankItemPrefab;
    std::vector<RankItemData> m_RankDataList;
    std::optional<RankItemData> m_PlayerRankData;

    void RefreshRank();
    // Until the service sends the player's own row, that row shows the
    // player's record: the level reached and the stars won.
    void RefreshView() override;
    UIType GetUIType() const override { return UIType::Rank; }

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadRowTemplate();
    void OnConnect();
    void FillTestRows();
    void RebuildRows(const std::vector<RankItemData>& rows);

    std::vector<Ref<GameObject>> rows_;
};

}  // namespace crumble
