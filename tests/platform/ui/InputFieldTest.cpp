/*
 * Feeds text and keys to an input field and checks its text, focus, caret and events. The fixture
 * wires the field to a text and a placeholder, and its listeners store what the events carry.
 * Input is injected and then taken up by the next frame, so the helpers run the frames themselves.
 * A tap on the field has to come before typing, since an unfocused field ignores it.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace crumble {
namespace {

using namespace uitest;

class Field : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("Field", canvas->transform(),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}},
                               Color::white());
        RectTransform* shown =
            MakeRect("Text", box->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}});
        text_ = shown->gameObject().AddComponent<Text>();
        RectTransform* hint = MakeRect("Placeholder", box->transform(),
                                       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}});
        placeholder_ = hint->gameObject().AddComponent<Text>();
        placeholder_->SetText("Level...");
        field_ = box->gameObject().AddComponent<InputField>();
        field_->SetTextComponent(text_);
        field_->SetPlaceholder(placeholder_);
        field_->onValueChanged().AddListener(
            [this](const std::string& t) { changes_.push_back(t); });
        field_->onEndEdit().AddListener([this](const std::string& t) { ends_.push_back(t); });
        app_.Frame();
    }

    void Type(const std::string& text) {
        // One injection is one change: "Ab" gives a single event, not two.
        Input::InjectText(text);
        app_.Frame();
    }
    void Press(Key key) {
        // Down and up get a frame each, so the key is seen held and then released before the next
        // press.
        Input::InjectKeyDown(key);
        app_.Frame();
        Input::InjectKeyUp(key);
        app_.Frame();
    }

    // What the listeners write to outlives the app, whose objects may still call them.
    std::vector<std::string> changes_;
    std::vector<std::string> ends_;
    App app_;
    InputField* field_ = nullptr;
    Text* text_ = nullptr;
    Text* placeholder_ = nullptr;
    const Vector2 onField_{360, 640};
};

TEST_F(Field, TypingIntoTheFocusedFieldChangesItsText) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field_->text(), "");
    Tap(app_, onField_);
    ASSERT_TRUE(field_->isFocused());
    Type("Ab");
    Type("é");
    EXPECT_EQ(field_->text(), "Abé");
    EXPECT_EQ(text_->text(), "Abé");
    EXPECT_FALSE(placeholder_->enabled());
    EXPECT_EQ(changes_, (std::vector<std::string>{"Ab", "Abé"}));

    Press(Key::Backspace);  // takes the whole two-byte letter
    EXPECT_EQ(field_->text(), "Ab");
    // Moves the caret between the two letters, so the x lands there and not at the end.
    Press(Key::Left);
    Type("x");
    EXPECT_EQ(field_->text(), "Axb");
    Press(Key::Return);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ends_, (std::vector<std::string>{"Axb"}));
}

TEST_F(Field, AnIntegerFieldTakesDigitsAndOneLeadingMinus) {
    field_->SetContentType(InputField::ContentType::IntegerNumber);
    Tap(app_, onField_);
    // The letter is dropped, and so is the minus, as it would stand after a digit.
    Type("1a2-3");
    EXPECT_EQ(field_->text(), "123");
    Press(Key::Home);
    Type("-");
    EXPECT_EQ(field_->text(), "-123");
    Type("-");  // a second minus
    Press(Key::Home);
    Type("4");  // a digit before the minus
    EXPECT_EQ(field_->text(), "-123");
    // Text set from code passes the same filter.
    field_->SetText("x9-9");
    EXPECT_EQ(field_->text(), "99");
}

TEST_F(Field, TheCharacterLimitCountsLetters) {
    field_->SetCharacterLimit(3);
    Tap(app_, onField_);
    // Three letters of two bytes each fill the limit with six bytes; the space and the fourth
    // letter are dropped.
    Type("ééé é");
    EXPECT_EQ(field_->text(), "ééé");
}

TEST_F(Field, EscapePutsBackTheTextAndAPressElsewhereEndsTheEdit) {
    field_->SetText("7");
    changes_.clear();
    Tap(app_, onField_);
    Type("12");
    Press(Key::Escape);
    EXPECT_EQ(field_->text(), "7");
    // Escape still ends the edit, and the event carries the restored text, not what was typed.
    EXPECT_EQ(ends_, (std::vector<std::string>{"7"}));

    Tap(app_, onField_);
    Type("5");
    Tap(app_, {50, 50});  // nothing there: the field loses the focus
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ends_, (std::vector<std::string>{"7", "75"}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(Field, TheCaretBlinksWhileFocused) {
    EXPECT_FALSE(field_->caretVisible());
    Tap(app_, onField_);
    EXPECT_TRUE(field_->caretVisible());
    // Half a blink lasts 0.5 / 0.85, about 0.59 seconds, so 36 frames must take longer than that,
    // and 72 less than three halves, about 1.76, for the two checks to hold.
    app_.RunFrames(36);  // past half a blink at 0.85 a second
    EXPECT_FALSE(field_->caretVisible());
    app_.RunFrames(36);
    EXPECT_TRUE(field_->caretVisible());
    Type("1");  // typing shows it at once
    EXPECT_TRUE(field_->caretVisible());
}

}  // namespace
}  // namespace crumble
