#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

// A one-off gift of coins bound to a button; the item goes 6 s after a take.
class FreeCoinItem : public Behaviour {
public:
    static constexpr int kCoins = 30;
    static constexpr double kGoneAfterSeconds = 6;

    bool AddCoin = true;

    void GetFreeCoin();
};

}  // namespace crumble
