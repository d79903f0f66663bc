/*
 * Fills the leaderboard page from the shared GameDataManager, which holds the delivered rows, the
 * player's row and the connected flag. Awake finds the parts, and Start then shows the player's
 * saved progress and, if already connected, replaces it through RefreshRank. Pressing connect
 * swaps the button for the loading image; in a developer's build it also stores sample rows and
 * refreshes. RefreshRank copies the shared data into this panel before drawing, and once the
 * player's row has arrived RefreshView no longer touches it.
 */
#include "ui/menus/UIRank.h"

#include <algorithm>
#include <numeric>

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "services/ResMgr.h"
#include "services/SDKData.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/UIRankItem.h"

namespace crumble {

namespace {

void SetShown(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

// The progress counts the level after the last one once that is won: the
// player has reached no level beyond the map's end.
int LevelReached(const GameDataManager& data) {
    // The inner max keeps the upper bound at 1 or more, because clamp needs ordered bounds. With
    // 100 levels, progress 101 gives 100 and progress 0 gives 1.
    return std::clamp(data.LevelProgress(), 1, std::max(1, data.totalLevelNum));
}

int StarsWon(const GameDataManager& data) {
    const auto& stars = data.LevelStarList();
    return stars ? std::accumulate(stars->begin(), stars->end(), 0) : 0;
}

}  // namespace

void UIRank::Awake() {
    BaseUIPanel::Awake();
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(kSortingOrder);
    TransContent = transform().Find("Content/Scroll View/Viewport/Content");
    TransGoogleConnect = transform().Find("Content/GoogleConnect");
    if (TransGoogleConnect) {
        btnConnect = FindPart<Button>(*TransGoogleConnect, "Button");
        ImageLoading = FindPart<Image>(*TransGoogleConnect, "ImageLoading");
        imageComingSoon = FindPart<Image>(*TransGoogleConnect, "ImageComingSoon");
    }
    playerRankItem = FindPart<UIRankItem>(transform(), "Content/PlayerRankData");
    if (btnConnect) btnConnect->onClick().AddListener(*this, [this] { OnConnect(); });
    // Both images start hidden: Start brings back the first when the leaderboard is disabled,
    // OnConnect the second.
    SetShown(imageComingSoon, false);
    SetShown(ImageLoading, false);
}

void UIRank::Start() {
    BaseUIPanel::Start();
    const GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr && data->disableRank) {
        if (btnConnect) btnConnect->SetInteractable(false);
        SetShown(imageComingSoon, true);
    }
    LoadRowTemplate();
    RefreshView();
    if (data != nullptr && data->isConnectedToGoogle) RefreshRank();
}

void UIRank::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    // A row from the service wins: once m_PlayerRankData is set, a refresh must not overwrite it
    // with local progress.
    if (data == nullptr || !playerRankItem || m_PlayerRankData) return;
    playerRankItem->ShowProgress(LevelReached(*data), StarsWon(*data));
}

void UIRank::LoadRowTemplate() {
    if (rankItemPrefab) return;
    rankItemPrefab = ResMgr::Load<ObjectTemplate>(kRowTemplate);
    if (!rankItemPrefab)
        Log::Error("leaderboard: the row template '", kRowTemplate, "' did not load");
}

void UIRank::OnConnect() {
    if (btnConnect) btnConnect->gameObject().SetActive(false);
    // The loading image sits under TransGoogleConnect, so it disappears when RefreshRank hides
    // that whole group.
    SetShown(ImageLoading, true);
    // The developer's build stands in for the editor, which fills the board with sample rows.
    if (App::Current().settings().dev) FillTestRows();
}

void UIRank::FillTestRows() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // The flag outlives this panel in the manager, so a page opened later goes straight to
    // RefreshRank in its Start.
    data->isConnectedToGoogle = true;
    const auto text = Resources::Load<TextAsset>(kTestRows);
    if (!text) {
        Log::Error("leaderboard: the sample rows '", kTestRows, "' did not load");
    } else if (auto rows = RankItemsFromJson(text->text())) {
        data->RankDataList = std::move(*rows);
    } else {
        Log::Error("leaderboard: the sample rows are not a list of rows: ", rows.error());
    }
    // Set even when the sample rows failed to load; RefreshRank handles the list and the player's
    // row separately, so either can be shown without the other.
    data->PlayerRankData = RankItemData{"You", "12", "57", "", "local-player"};
    RefreshRank();
}

void UIRank::RefreshRank() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    if (data->RankDataList) {
        if (TransGoogleConnect) TransGoogleConnect->gameObject().SetActive(false);
        m_RankDataList = *data->RankDataList;
        LoadRowTemplate();
        RebuildRows(m_RankDataList);
    }
    if (data->PlayerRankData && playerRankItem) {
        m_PlayerRankData = *data->PlayerRankData;
        playerRankItem->SetData(0, *m_PlayerRankData);
        // Start may have run Init before there was any data, so the row is drawn again here. The
        // local flag is set afterwards and the name replaced by hand; later Init calls then leave
        // "You" in place.
        playerRankItem->Init();
        playerRankItem->isLocalPlayer = true;
        if (playerRankItem->textName) playerRankItem->textName->SetText("You");
    }
}

void UIRank::RebuildRows(const std::vector<RankItemData>& rows) {
    // Old rows go first, even when the template or container is missing, so a refresh does not add
    // to the previous list.
    for (const Ref<GameObject>& row : rows_) {
        if (row) GameObject::Destroy(row.get());
    }
    rows_.clear();
    if (!rankItemPrefab || !TransContent) return;
    for (const RankItemData& entry : rows) {
        GameObject* row = rankItemPrefab->Instantiate(TransContent.get());
        if (row == nullptr) continue;
        rows_.emplace_back(row);
        // SetData just stores the entry; the row draws itself when its own Start calls Init. The 0
        // is ignored, since the place is read from the entry.
        if (auto* item = row->GetComponent<UIRankItem>()) item->SetData(0, entry);
    }
}

}  // namespace crumble
