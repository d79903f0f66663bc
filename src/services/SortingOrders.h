#pragma once

namespace crumble {

// Drawing orders of some board markers (sprite orders) and of the canvases of
// several panels (canvas orders). The base orders of the board's layers are in
// Configure.
struct SortingOrders {
    // Board markers.
    static constexpr int S_Footcloth = 1;  // carpets
    static constexpr int S_Moveoil = 9;    // moving oil
    static constexpr int S_Oil = 10;       // oil markers
    static constexpr int S_Lock = 11;      // lock markers

    // Panels.
    static constexpr int UI_Top = 10;                  // the play screen's top bar
    static constexpr int UI_NewbieHelp = 30;           // tutorial overlay
    static constexpr int UI_Store_InLevelSelect = 40;  // coin shop outside a level
    static constexpr int UI_Rank = 40;                 // leaderboard
    static constexpr int UI_TopLevelSelect = 50;       // the level map's top bar
    static constexpr int UI_BottomLevelSelect = 50;    // the level map's bottom bar
    static constexpr int UI_BuyGameBeforeItem = 70;    // pre-level booster purchase
    static constexpr int UI_Store_InLevelPlay = 80;    // coin shop inside a level
};

}  // namespace crumble
