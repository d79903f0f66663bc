/*
 * Parses the shipped preload list and loads its entries one by one, each as the asset type its
 * kind names. An entry passes when the load returns something, and the whole run must log no
 * error.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimatorController.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/menus/ResFileList.h"

namespace crumble::test {
namespace {

// The load function takes the asset type as a template argument, so the kind read at run time has
// to be mapped to a type case by case. A kind without a case falls through to false and is
// reported as a failed entry.
bool Loads(const ResFileList::Entry& entry) {
    switch (entry.kind) {
        case ResFileList::Kind::AudioClip:
            return ResMgr::Load<AudioClip>(entry.name) != nullptr;
        case ResFileList::Kind::AnimatorController:
            return ResMgr::Load<AnimatorController>(entry.name) != nullptr;
        case ResFileList::Kind::Sprite:
            return ResMgr::Load<Sprite>(entry.name) != nullptr;
        case ResFileList::Kind::Text:
            return ResMgr::Load<TextAsset>(entry.name) != nullptr;
        case ResFileList::Kind::ObjectTemplate:
            return ResMgr::Load<ObjectTemplate>(entry.name) != nullptr;
    }
    return false;
}

// The start screen must never wait on an entry that is not there.
TEST(ShippedResFileList, EveryEntryIsAResourceOfItsKind) {
    const App app;
    const auto list = ResMgr::Load<TextAsset>(ResFileList::kResourceName);
    ASSERT_NE(list, nullptr);
    const auto entries = ResFileList::Parse(list->text());
    // A lower bound lets the list grow, while a list that parses to little or nothing fails.
    // Without it, the loop below would pass on an empty list.
    EXPECT_GT(entries.size(), 100u);
    LogCapture log;
    for (const ResFileList::Entry& entry : entries) EXPECT_TRUE(Loads(entry)) << entry.name;
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

}  // namespace
}  // namespace crumble::test
