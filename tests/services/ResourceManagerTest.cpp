/*
 * Checks that ResourceManager::CreateSprite builds a new object showing the sprite found at a
 * resource path. The path may name an image or a template; from a template only the sprite is
 * taken, while parent, sorting order and layer come from the arguments. When no sprite is found,
 * the object is still made, shows nothing, and an error is logged. The fixture writes one image or
 * template for each situation and then starts an app over that folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/audio/LogLines.h"
#include "platform/core/GameObject.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "services/BridgeTestSupport.h"
#include "services/ResourceManager.h"

namespace crumble {
namespace {

const std::string kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' "
    "fill='#FF0000'/></svg>";

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() {
        folder_.Write("Textures/map/map_exit.svg", kSquare);
        folder_.Write("Textures/symbol/f0.svg", kSquare);
        // The template carries order 3 and a child, so a test can notice if either one slips
        // through to the created object.
        folder_.Write(
            "Prefabs/Cookies/f0.json",
            R"({"name": "f0", "components": [{"type": "SpriteRenderer", "sprite": "Textures/symbol/f0", "order": 3}],
                          "children": [{"name": "Sprite"}]})");
        folder_.Write("Prefabs/Empty.json", R"({"name": "Empty"})");
        // Comes after the writes because the app's settings are taken from the finished folder.
        app_.emplace(folder_.AppSettings());
    }

    App& app() { return *app_; }

private:
    test::ResourceFolder folder_;
    std::optional<App> app_;
};

TEST_F(ResourceManagerTest, TheObjectIsNamedAfterThePathsLastPartAndShowsItsSprite) {
    GameObject* exit = ResourceManager::CreateSprite("Textures/map/map_exit");
    EXPECT_EQ(exit->name(), "map_exit");
    const auto* renderer = exit->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite(), nullptr);
    // Called with only a path, the object gets order 0, the default layer and no parent.
    EXPECT_EQ(renderer->sortingOrder(), 0);
    EXPECT_EQ(renderer->sortingLayer(), SortingLayers::Default);
    EXPECT_EQ(exit->transform().parent(), nullptr);
}

TEST_F(ResourceManagerTest, ATemplateLendsItsSpriteAndIsNotBuilt) {
    // Counted before the parent is made, so the expected growth is 2. Building the template as
    // well would add its root and its child.
    const std::size_t before = app().world().objectCount();
    GameObject* parent = GameObject::Create("Board");
    parent->transform().SetPosition({5, 5, 0});
    GameObject* piece =
        ResourceManager::CreateSprite("Prefabs/Cookies/f0", &parent->transform(), 7, "UI");
    EXPECT_EQ(app().world().objectCount(),
              before + 2);  // the parent and the new object, nothing of the template
    EXPECT_EQ(piece->name(), "f0");
    EXPECT_EQ(piece->transform().parent(), &parent->transform());
    // The new object sits exactly on its parent. Keeping a world position at the origin would have
    // given a local position of (-5, -5, 0).
    EXPECT_EQ(piece->transform().localPosition(), Vector3::zero());
    const auto* renderer = piece->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(renderer->sprite()->name(), "f0");
    // The 7 from the call wins over the 3 written in the template.
    EXPECT_EQ(renderer->sortingOrder(), 7);
    EXPECT_EQ(renderer->sortingLayer(), SortingLayers::UI);
}

struct MissingCase {
    const char* what;
    const char* path;
    // Text that the logged error has to contain.
    const char* logged;
};

class MissingSprite : public ResourceManagerTest,
                      public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSprite, IsLoggedAndTheObjectShowsNothing) {
    LogLines log;
    // In this overload the second argument is the sorting order; it is applied even though no
    // sprite was found.
    GameObject* object = ResourceManager::CreateSprite(GetParam().path, 2);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sortingOrder(), 2);
    EXPECT_TRUE(log.Has(Log::Level::Error, GetParam().logged));
}

// The two rows fail at different points: nothing exists at the first path, while the second names
// a template that has no sprite to lend.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingSprite,
    ::testing::Values(MissingCase{"nothing_there", "Textures/none", "path is null: Textures/none"},
                      MissingCase{"a_template_without_a_sprite", "Prefabs/Empty",
                                  "Prefabs/Empty has no sprite"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace crumble
