/*
 * Builds scene objects from JSON templates and checks that camera and sprite renderer fields
 * arrive, that such a scene really draws, and that a bad field is logged without stopping the
 * build. The fixture points the global resource folder at a temporary one before each test,
 * because templates name their sprites relative to it, and puts the default back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/render/SceneFixture.h"

namespace crumble {
namespace {

using namespace test;

// A resource folder of its own, with one drawing in it.
class RenderTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process share the path, one after another.
        folder_ = std::filesystem::temp_directory_path() /
                  ("crumble-render-template-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Textures");
        // The temporary stream closes at the end of this statement, so the drawing is completely
        // written before a template loads it.
        std::ofstream(folder_ / "Textures" / "red.svg") << SquareSvg("#FF0000");
        Resources::SetFolder(folder_);
    }
    void TearDown() override {
        // The folder is a global setting, so it has to be reset, or later tests in this process
        // would look for resources in a deleted directory.
        Resources::SetFolder(Resources::DefaultFolder());
        std::filesystem::remove_all(folder_);
    }

    // Returns null when the JSON does not parse, so callers that use the result check it first.
    // The check here is EXPECT because ASSERT can only be used in functions that return void.
    GameObject* Build(const std::string& json) {
        auto parsed = ObjectTemplate::Parse(json, "test template");
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        return parsed.ok() ? parsed.value()->Instantiate() : nullptr;
    }

    App app;
    std::filesystem::path folder_;
};

TEST_F(RenderTemplate, ReadsTheSpriteRendererAndCameraFields) {
    GameObject* root = Build(R"({ "name": "Scene", "children": [
        { "name": "Cam", "transform": { "position": [1, 2, -10] },
          "components": [ { "type": "Camera", "orthographicSize": 8, "depth": 2, "background": "#102030",
                            "clearFlags": "Nothing", "cullingMask": "Default, FX", "main": true,
                            "viewportPosition": [0, 0.5], "viewportSize": [1, 0.5] } ] },
        { "name": "Piece",
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/red", "color": [1, 1, 1, 0.5],
                            "flipX": true, "flipY": true, "sortingLayer": "UI", "order": 7,
                            "enabled": false } ] } ] })");
    ASSERT_NE(root, nullptr);
    const auto* camera = root->transform().Find("Cam")->gameObject().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize(), 8);
    EXPECT_EQ(camera->depth(), 2);
    EXPECT_EQ(camera->backgroundColor(), Color::FromRgba8(0x10, 0x20, 0x30));
    EXPECT_EQ(camera->clearFlags(), Camera::ClearFlags::Nothing);
    // The names in the list are combined by OR into one mask, and the space after the comma does
    // not matter.
    EXPECT_EQ(camera->cullingMask(), Layers::Mask(Layers::Default) | Layers::Mask(Layers::FX));
    EXPECT_TRUE(camera->isMain());
    // The position supplies the first two values of the rectangle and the size the last two.
    EXPECT_EQ(camera->rect(), (Rect{0, 0.5f, 1, 0.5f}));

    const auto* sprite =
        root->transform().Find("Piece")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->sprite()->worldSize(), Vector2(2, 2));
    EXPECT_EQ(sprite->color(), Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(sprite->flipX());
    EXPECT_TRUE(sprite->flipY());
    EXPECT_EQ(sprite->sortingLayerName(), "UI");
    EXPECT_EQ(sprite->sortingOrder(), 7);
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(RenderTemplate, ATemplateSceneDrawsThroughItsCamera) {
    Build(R"({ "name": "Scene", "children": [
        { "name": "Cam", "transform": { "position": [0, 0, -10] },
          "components": [ { "type": "Camera", "orthographicSize": 10, "background": "#0A141E" } ] },
        { "name": "Piece", "transform": { "position": [2, 0, 0] },
          "components": [ { "type": "SpriteRenderer", "sprite": "Textures/red" } ] } ] })");
    // The template never sets "main", yet its only camera must be found as the main one. The piece
    // is 2 units wide and centred on x = 2, so it covers 1 to 3, and the mirrored point at -2
    // shows the background, #0A141E or (10, 20, 30).
    ASSERT_NE(Camera::main(), nullptr);
    const PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, *Camera::main(), {2, 0}), kRed);
    EXPECT_EQ(PixelAt(picture, *Camera::main(), {-2, 0}), kBackground);
}

struct FieldErrorCase {
    const char* name;
    const char* component;  // the component's JSON, without braces
    const char* message;    // part of the logged error
};

// Takes the parameter through WithParamInterface because RenderTemplate already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class RenderTemplateErrors : public RenderTemplate,
                             public ::testing::WithParamInterface<FieldErrorCase> {};

TEST_P(RenderTemplateErrors, NameTheFieldAndKeepBuilding) {
    // Must exist before Build, since the errors are logged while the object is being built.
    // Parsing itself succeeds in these cases; Build would fail the test otherwise.
    LogCapture log;
    GameObject* root = Build(std::string(R"({ "name": "Thing", "components": [ {)") +
                             GetParam().component + "} ] }");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Has(GetParam().message))
        << (log.lines.empty() ? "nothing logged" : log.lines[0]);
}

// The sorting layer message also names the object, so its 'Thing' has to match the name in the
// JSON that the test wraps around each component.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTemplateErrors,
    ::testing::Values(
        FieldErrorCase{"UnknownCullingLayer",
                       R"("type": "Camera", "cullingMask": "Default,Backdrop")",
                       "\"Backdrop\" is not a render layer"},
        FieldErrorCase{"BadClearFlags", R"("type": "Camera", "clearFlags": "Skybox")",
                       "clearFlags"},
        FieldErrorCase{"UnknownSortingLayer",
                       R"("type": "SpriteRenderer", "sortingLayer": "Overlay")",
                       "unknown sorting layer 'Overlay' on 'Thing'"},
        FieldErrorCase{"MissingSprite", R"("type": "SpriteRenderer", "sprite": "Textures/none")",
                       "Textures/none"},
        FieldErrorCase{"OrderNotANumber", R"("type": "SpriteRenderer", "order": "top")", "order"}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace crumble
