#pragma once

namespace crumble {

// The reward kinds a reward panel lists, one line per kind.
enum class VideoRewardType {
    Coin = 0,
    BeforeColRow = 1,  // pre-level line breaker
    BeforeBomb = 2,    // pre-level bomb
    BeforeSame = 3,    // pre-level colour piece
    Hammer = 4,
    Bomb = 5,
    Same = 6,  // the colour tool
    InfiniteLife = 7,
    Count = 8,  // number of kinds, not a kind
};

}  // namespace crumble
