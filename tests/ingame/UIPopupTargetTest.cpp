/*
 * Opens a level with chosen targets and inspects the pop-up that the board shows on its own; no
 * test calls a show method. One test samples the content's position at set frames, the others
 * compare the entries with the targets given to the model.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Configure.h"
#include "ui/ingame/UIPopupTarget.h"

namespace crumble::test {
namespace {

// No two neighbours are equal, so the board opens without a match.
const std::vector<std::string> kBoard = {"1 2 3", "2 3 1", "3 1 2"};

class PopupTarget : public PlayFixture {
protected:
    UIPopupTarget& Open(const std::vector<GameTarget>& targets) {
        // Targets go into the model before the scene is built, because the pop-up appears on the
        // first frame, which runs inside Play.
        Play(kBoard, 6, [&targets](LevelLoader& model) {
            for (const GameTarget& target : targets) model.AddTarget(target);
        });
        EXPECT_TRUE(board().popupTargetUI);
        return *board().popupTargetUI;
    }
    static GameTarget Cookie(int colour, int amount) {
        return {GameTargetType::Cookie, colour, amount, std::string(Configure::Cookie1)};
    }
};

// The board shows the pop-up at its start: it drops in after half a second,
// stays, slides out from 1.9 s and is gone at 2.9 s.
TEST_F(PopupTarget, DropsInStaysSlidesOutAndEndsInactive) {
    UIPopupTarget& popup = Open({Cookie(1, 12)});
    ASSERT_TRUE(popup.gameObject().activeSelf());
    Transform& content = popup.content->transform();
    // A copy, while content is a reference that keeps moving; the later checks compare the two.
    const Vector3 start = content.position();
    const float endY = popup.endPosTrans->position().y;
    const float outX = popup.outPosTrans->position().x;
    // With equal heights, the drop could not be told from standing still.
    ASSERT_NE(start.y, endY);
    // Frames counted from the level's first frame, which showed the pop-up.
    struct Moment {
        int frame;
        bool dropped;  // at the end height
        bool out;      // at the out point
        bool active;
    };
    // At 60 frames a second the samples sit either side of the changes: 28 is 0.47 s, before the
    // drop; 112 is 1.87 s, before the slide; 172 and 176 are 2.87 s and 2.93 s, around the end.
    const Moment moments[] = {{28, false, false, true}, {75, true, false, true},
                              {112, true, false, true}, {147, true, true, true},
                              {172, true, true, true},  {176, true, true, false}};
    int at = 0;
    for (const Moment& moment : moments) {
        // Moments are absolute, so only the difference is run: 28, then 47, 37, 35 and 4 after 25.
        Frames(moment.frame - at);
        at = moment.frame;
        SCOPED_TRACE(moment.frame);
        const Vector3 now = content.position();
        // Both answers are tested: a false flag demands that the content is at least half a unit
        // away.
        EXPECT_EQ(std::abs(now.y - endY) < 0.5f, moment.dropped);
        if (!moment.dropped) {
            EXPECT_EQ(now.y, start.y);
        }
        EXPECT_EQ(std::abs(now.x - outX) < 0.5f, moment.out);
        if (!moment.out) {
            EXPECT_EQ(now.x, start.x);
        }
        EXPECT_EQ(popup.gameObject().activeSelf(), moment.active);
    }
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// One entry per target, in the level's order, with its amount; a bear's
// entry is 35 by 55.
TEST_F(PopupTarget, ShowsOneEntryPerTargetWithItsAmount) {
    // The zero amount shows that a target already met still gets an entry, reading "0".
    UIPopupTarget& popup =
        Open({Cookie(2, 7),
              {GameTargetType::Bear, GameTarget::kColourless, 3, std::string(Configure::JellyBear)},
              Cookie(4, 0)});
    // Stops here on a wrong count, since the loop below indexes the entries.
    ASSERT_EQ(popup.targetItems.size(), 3u);
    const std::vector<std::string> amounts = {"7", "3", "0"};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        GameObject& entry = *popup.targetItems[i];
        EXPECT_TRUE(entry.activeSelf());
        EXPECT_EQ(entry.transform().parent(), &popup.targetContainer->transform());
        EXPECT_EQ(entry.GetComponentInChildren<Text>(true)->text(), amounts[i]);
    }
    EXPECT_EQ(popup.targetItems[1]->GetComponent<RectTransform>()->sizeDelta(),
              UIPopupTarget::kBearEntrySize);
    // A cookie's entry must differ, or the size check would also pass if every entry had the
    // bear's size.
    EXPECT_NE(popup.targetItems[0]->GetComponent<RectTransform>()->sizeDelta(),
              UIPopupTarget::kBearEntrySize);
}

TEST_F(PopupTarget, ALevelWithoutTargetsHasNoEntries) {
    UIPopupTarget& popup = Open({});
    EXPECT_TRUE(popup.targetItems.empty());
    // The container is checked as well as the list, so a leftover child object would be noticed.
    EXPECT_EQ(popup.targetContainer->transform().childCount(), 0);
}

}  // namespace
}  // namespace crumble::test
