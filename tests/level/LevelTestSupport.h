#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace crumble {

// Kinds print by name in failure messages.
inline void PrintTo(ItemType kind, std::ostream* out) {
    *out << ItemTypes::Name(kind);
}

inline void PrintTo(const GameTarget& t, std::ostream* out) {
    *out << "{type " << static_cast<int>(t.type) << ", " << ItemTypes::Name(t.itemType)
         << ", colour " << t.color << ", amount " << t.amount << ", " << t.spritePath << "}";
}

}  // namespace crumble

namespace crumble::test {

// Test names for tables of cases: each case carries its own `name`, which also
// stands for the case in failure messages (a test file brings PrintTo in with a
// using-declaration beside its cases).
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}
template <class Case>
requires requires(const Case& c) {
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Lines joined the way level files write them: CR LF after each line.
inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::string Tagged(const std::string& key, const std::string& body) {
    return "[" + key + "]" + body + "[" + key + "]";
}

// A grid of one character per cell, `fill` except where a cell index says otherwise.
inline std::vector<std::string> CharGrid(int rows, int columns, char fill,
                                         const std::map<int, char>& cells = {}) {
    std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(columns, fill));
    for (const auto& [cell, c] : cells) {
        lines[static_cast<std::size_t>(cell / columns)][static_cast<std::size_t>(cell % columns)] =
            c;
    }
    return lines;
}

// Comma rows, `fill` in every field except where a cell index says otherwise.
inline std::vector<std::string> CommaGrid(int rows, int columns, const std::string& fill,
                                          const std::map<int, std::string>& cells = {},
                                          bool trailingComma = false) {
    std::vector<std::string> lines;
    for (int i = 0; i < rows; ++i) {
        std::string line;
        for (int j = 0; j < columns; ++j) {
            const auto found = cells.find(i * columns + j);
            line += (j ? "," : "") + (found == cells.end() ? fill : found->second);
        }
        lines.push_back(line + (trailingComma ? "," : ""));
    }
    return lines;
}

// A level screen file built from a small board: by default every cell is there
// and holds a random piece, five colours, 20 moves, one cookie target. Sections
// are written in the order they were set, a grid's lines on lines of their own.
class LevelFile {
public:
    LevelFile(int rows, int columns) : rows_(rows), columns_(columns) {
        Config("row_count", std::to_string(rows));
        Config("column_count", std::to_string(columns));
        Config("color_count", "5");
        Config("moves_total", "20");
        Screen("map",
               std::vector<std::string>(static_cast<std::size_t>(rows), std::string(columns, '1')));
        Screen("symbol", Rows("*"));
        Target("target_s0", "10");
    }

    // rows lines of `cell,cell,...` (no trailing comma).
    std::vector<std::string> Rows(const std::string& cell) const {
        std::string line;
        for (int j = 0; j < columns_; ++j) line += (j ? "," : "") + cell;
        return std::vector<std::string>(static_cast<std::size_t>(rows_), line);
    }

    LevelFile& Config(const std::string& key, const std::string& value) {
        Set(config_, key, Tagged(key, value));
        return *this;
    }
    LevelFile& Screen(const std::string& key, const std::vector<std::string>& lines) {
        Set(screen_, key, Tagged(key, "\r\n" + Crlf(lines)));
        return *this;
    }
    LevelFile& ScreenRaw(const std::string& key, const std::string& body) {
        Set(screen_, key, Tagged(key, body));
        return *this;
    }
    LevelFile& Target(const std::string& key, const std::string& value) {
        Set(target_, key, Tagged(key, value));
        return *this;
    }
    LevelFile& NoTargets() {
        target_.clear();
        return *this;
    }
    // A whole-file section ([help], [radio], [magic_select], ...), written as given.
    LevelFile& Top(const std::string& key, const std::string& body) {
        Set(top_, key, Tagged(key, body));
        return *this;
    }
    LevelFile& Remove(const std::string& key) {
        for (auto* part : {&config_, &screen_, &target_, &top_}) {
            std::erase_if(*part, [&](const auto& entry) { return entry.first == key; });
        }
        if (key == "target") hasTarget_ = false;
        if (key == "screen") hasScreen_ = false;
        if (key == "config") hasConfig_ = false;
        return *this;
    }

    std::string Text() const {
        std::string text;
        if (hasScreen_) text += Tagged("screen", "\r\n" + Join(screen_)) + "\r\n";
        if (hasConfig_) text += Tagged("config", "\r\n" + Join(config_)) + "\r\n";
        if (hasTarget_) text += Tagged("target", "\r\n" + Join(target_)) + "\r\n";
        text += Join(top_);
        return text;
    }

private:
    using Part = std::vector<std::pair<std::string, std::string>>;
    static void Set(Part& part, const std::string& key, std::string text) {
        for (auto& entry : part) {
            if (entry.first == key) {
                entry.second = std::move(text);
                return;
            }
        }
        part.emplace_back(key, std::move(text));
    }
    static std::string Join(const Part& part) {
        std::string text;
        for (const auto& entry : part) text += entry.second + "\r\n";
        return text;
    }

    int rows_;
    int columns_;
    Part config_, screen_, target_, top_;
    bool hasScreen_ = true, hasConfig_ = true, hasTarget_ = true;
};

using LogLines = LogCapture;

// The level model on a headless app, loading from texts in hand.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        model_ = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        model_->textLoader = [this](const std::string& path) -> std::optional<std::string> {
            requested_.push_back(path);
            const auto found = files_.find(path);
            if (found == files_.end()) return std::nullopt;
            return found->second;
        };
    }

    LevelLoader& model() { return *model_; }

    // Loads one level from texts; fails the test when the load fails.
    void Load(const LevelFile& file, std::optional<std::string> hide = std::nullopt,
              int level = 1) {
        const Status status = model_->LoadLevel(level, file.Text(), std::move(hide));
        ASSERT_TRUE(status.ok()) << status.error();
    }
    Status TryLoad(const std::string& text, std::optional<std::string> hide = std::nullopt,
                   int level = 1) {
        return model_->LoadLevel(level, text, std::move(hide));
    }

    // Files the model's text loader finds by resource path.
    void AddFile(const std::string& path, std::string text) { files_[path] = std::move(text); }

    App app_;
    LevelLoader* model_ = nullptr;
    std::map<std::string, std::string> files_;
    std::vector<std::string> requested_;
};

}  // namespace crumble::test
