/*
 * Gives art tests an App without a window whose resource folder is the shipped one, with helpers
 * that load a sprite or rasterise it. GoogleTest builds the fixture anew for each test, so each
 * gets its own App.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Sprite.h"

namespace crumble::test {

inline const std::filesystem::path kShipped = CRUMBLE_SHIPPED_RESOURCES;

// A headless game reading the committed resource folder.
class ShippedArt : public ::testing::Test {
protected:
    static Settings ShippedSettings() {
        Settings settings = App::HeadlessSettings();
        settings.resourcesDir = kShipped.string();
        return settings;
    }

    static std::shared_ptr<Sprite> Picture(const std::string& path) {
        return Resources::Load<Sprite>(path);
    }

    // The picture drawn `size` pixels across, as the game rasterises it.
    static PixelBuffer Pixels(const std::string& path, int size = 64) {
        const auto sprite = Picture(path);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and the caller goes on with a default PixelBuffer.
        EXPECT_TRUE(sprite) << path;
        if (!sprite) return {};
        const Vector2 pixels = sprite->pixelSize();
        // The longer side becomes `size` and the other follows in proportion: at 64, a 128 by 96
        // picture is drawn 64 by 48.
        const float scale = static_cast<float>(size) / std::max(pixels.x, pixels.y);
        auto raster = sprite->Rasterize(static_cast<int>(pixels.x * scale),
                                        static_cast<int>(pixels.y * scale));
        EXPECT_TRUE(raster.ok()) << path << ": " << raster.error();
        return raster.ok() ? std::move(raster).value() : PixelBuffer{};
    }

    App app_{ShippedSettings()};
};

}  // namespace crumble::test
