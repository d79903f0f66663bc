#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/MessageCenter.h"

namespace crumble {

class Image;
class Text;

// The map's lives bar: the life count and the time to the next life (or
// "FULL"), or the unlimited lives' countdown. Lives regenerate while it shows.
class UIBarLife : public Behaviour {
public:
    static constexpr std::string_view kFull = "FULL";

    Ref<Text> textLife;
    Ref<Text> textTimer;
    Ref<Image> imageInfinite;
    Ref<Image> imageInfiniteTimer;

    void RefreshView();

    // "02:05:07" under a day, "2d 3h 5" from a day on; nothing before zero.
    static std::string UnlimitedCountdown(std::int64_t seconds);
    // "20:00": minutes and seconds to the next life.
    static std::string NextLifeCountdown(std::int64_t seconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLives();
    void SetTimer(const std::string& text);

    MessageCenter::ListenerId refresh_ = 0;
};

}  // namespace crumble
