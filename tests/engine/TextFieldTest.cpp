/*
 * Checks text entry: who holds the keyboard, what an insert or delete does to the text, and where
 * the cursor goes. Each test starts with an empty field on the running scene that has no keyboard
 * yet, and typing is refused until attachWithIME is called. The attached field is shared static
 * state, so attaching one field affects the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class TextFieldTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        scene = Scene::create();
        runScene(scene);
        field = TextField::create("your name", "Arial", 40);
        scene->addChild(field);
    }

    Scene* scene = nullptr;
    TextField* field = nullptr;
};

TEST_F(TextFieldTest, TypingNeedsTheKeyboardAndCountsCodePoints) {
    EXPECT_FALSE(field->insertText("a")) << "not attached";
    EXPECT_FALSE(TextField::isKeyboardShown());
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(TextField::isKeyboardShown());
    EXPECT_EQ(TextField::getAttachedField(), field);

    // Each case types onto the text the one before it left, so `text` and `chars` are running
    // totals. The characters take 1 to 4 bytes each in UTF-8 but count as one.
    struct Case { const char* typed; const char* text; size_t chars; };
    for (const Case& c : {Case{"ab", "ab", 2}, Case{"日本", "ab日本", 4}, Case{"é", "ab日本é", 5},
                          Case{"😀", "ab日本é😀", 6}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(field->insertText(c.typed));
        EXPECT_EQ(field->getString(), c.text);
        EXPECT_EQ(field->getCharCount(), c.chars);
    }
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->getString(), "ab日本") << "whole code points go";
    EXPECT_EQ(field->getCharCount(), 4u);

    EXPECT_TRUE(field->detachWithIME());
    // Deleting needs the keyboard just as typing does, even though text is left.
    EXPECT_FALSE(field->deleteBackward());
    EXPECT_FALSE(TextField::isKeyboardShown());
}

TEST_F(TextFieldTest, TheInsertFilterMayRefuse) {
    // A limit of 15 bytes, as a name input would set it.
    field->setInsertFilter([](TextField* f, const std::string& text) {
        // The first test counts bytes, the second adds the new bytes to the code points already
        // there. With 14 x's one more passes (14 < 15, 14 + 1 <= 15); with 15 the first test
        // refuses.
        return f->getString().size() < 15 && f->getCharCount() + text.size() <= 15;
    });
    field->attachWithIME();
    for (int i = 0; i < 20; ++i) field->insertText("x");
    EXPECT_EQ(field->getCharCount(), 15u);

    // Five characters of 3 bytes make 15 bytes. The count test alone would let "a" in (5 + 1 <=
    // 15); the byte test refuses it.
    field->setString("日本語日本");  // set directly: not filtered
    EXPECT_EQ(field->getString().size(), 15u);
    EXPECT_FALSE(field->insertText("a"));
    EXPECT_EQ(field->getString(), "日本語日本");
}

TEST_F(TextFieldTest, CursorPlaceholderAndWidth) {
    EXPECT_EQ(field->getString(), "");
    // The cast picks Label's getString, which gives the text on display, while the field's own
    // gives only what was entered.
    EXPECT_EQ(static_cast<Label*>(field)->getString(), "your name") << "shown while empty";
    float placeholderWidth = field->getContentSize().width;
    EXPECT_GT(placeholderWidth, 0.0f);

    field->setCursorEnabled(true);
    // New text puts the cursor at its end.
    field->setString("hello");
    EXPECT_EQ(field->getCursorPosition(), 5u);
    EXPECT_EQ(static_cast<Label*>(field)->getString(), "hello");
    EXPECT_FALSE(field->isCursorVisible()) << "no keyboard";

    field->setCursorPosition(2);
    field->setString("hello");
    EXPECT_EQ(field->getCursorPosition(), 2u) << "the same text again keeps the cursor";
    field->attachWithIME();
    EXPECT_TRUE(field->isCursorVisible());
    field->insertText("XY");
    EXPECT_EQ(field->getString(), "heXYllo");
    EXPECT_EQ(field->getCursorPosition(), 4u);
    // Deletes before the cursor, not at the end: the cursor stands at 4, so the Y goes.
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "heXllo");
    // A position past the end is clamped to the length, 6 here.
    field->setCursorPosition(99);
    EXPECT_EQ(field->getCursorPosition(), 6u);
    // With nothing before the cursor a delete reports false, although the keyboard is attached.
    field->setCursorPosition(0);
    EXPECT_FALSE(field->deleteBackward());

    field->setString("日本");
    EXPECT_EQ(field->getCursorPosition(), 2u);
    EXPECT_GT(field->getContentSize().width, 0.0f);
}

TEST_F(TextFieldTest, OneFieldAtATimeAndLeavingTheStageDetaches) {
    TextField* other = TextField::create("", "Arial", 40);
    scene->addChild(other);
    field->attachWithIME();
    other->attachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_TRUE(other->isAttachedWithIME());
    // The field already lost the keyboard to `other`, so there is nothing to detach.
    EXPECT_FALSE(field->detachWithIME());

    other->removeFromParent();
    EXPECT_FALSE(TextField::isKeyboardShown());
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
}

}  // namespace
