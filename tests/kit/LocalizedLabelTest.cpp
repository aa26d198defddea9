// Localized labels: re-translation on a language change and the typewriter effect.
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "kit/MultiLangLabelTTF.h"
#include "kit/MySelfLabelTTF.h"
#include "tests/kit/KitWorld.h"

namespace {

// Makes labels on the running scene and samples the text they show while time advances. Tests that
// check translations load the language files first; the others work with the bare key as text.
class LocalizedLabelTest : public KitWorld {
protected:
    MultiLangLabelTTF* makeLabel(const std::string& key) {
        MultiLangLabelTTF* label = MultiLangLabelTTF::create(
            key, 30, engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        scene->addChild(label);
        return label;
    }

    // The texts shown after each of `ticks` timer steps of 0.1 s.
    std::vector<std::string> typeOut(engine::Label* target, int ticks) {
        std::vector<std::string> shown;
        for (int i = 0; i < ticks; ++i) {
            // Equals the interval that the tests pass to onAnimationStr, so each step shows one
            // more piece of the text.
            advanceSeconds(0.1f);
            shown.push_back(target->getString());
        }
        return shown;
    }
};

TEST_F(LocalizedLabelTest, EveryLiveLabelRetranslatesOnALanguageChange) {
    // Loaded before the labels are made, because a label looks up its text on creation.
    loadLanguages(kLanguageEnglish);
    MultiLangLabelTTF* title = makeLabel("language");
    // A label that is not on stage still follows the language.
    engine::RefPtr<MultiLangLabelTTF> detached(MultiLangLabelTTF::create(
        "play", 30, engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP));
    // A key without an entry is shown as it is, in each language tried here.
    MultiLangLabelTTF* unknown = makeLabel("no_such_key");
    EXPECT_EQ(title->getString(), "Language");
    EXPECT_EQ(title->getLocalStringKey(), "language");
    EXPECT_EQ(title->getSystemFontName(), "fonts/arial.ttf");
    EXPECT_EQ(detached->getString(), "Play");

    MultiLanguageManager::getInstance()->changeLanguage(kLanguageJapanese);
    EXPECT_EQ(title->getString(), "言語");
    EXPECT_EQ(detached->getString(), "プレイ");
    EXPECT_EQ(unknown->getString(), "no_such_key");

    MultiLanguageManager::getInstance()->changeLanguage(kLanguageChineseTradition);
    EXPECT_EQ(detached->getString(), "") << "an empty text in the column stays empty";

    // updateView takes a key, not a text, and the label remembers it. The Traditional Chinese text
    // of "play" is empty; after the change to Chinese the same label shows 开始.
    title->updateView("play");
    EXPECT_EQ(title->getString(), "");
    MultiLanguageManager::getInstance()->changeLanguage(kLanguageChinese);
    EXPECT_EQ(title->getString(), "开始");
}

TEST_F(LocalizedLabelTest, DestroyedLabelsStopListening) {
    loadLanguages(kLanguageEnglish);
    auto* centre = engine::NotificationCenter::getInstance();
    // Measured relative to the start, so that other observers do not disturb the count.
    const size_t before = centre->observerCount();
    MultiLangLabelTTF* label = makeLabel("language");
    EXPECT_EQ(centre->observerCount(), before + 1);
    label->removeFromParent();
    advanceFrames(1);  // the pool lets it go
    EXPECT_EQ(centre->observerCount(), before);
    // Announces once more with the label gone: an observer left behind would be called on a
    // destroyed object.
    MultiLanguageManager::getInstance()->changeLanguage(kLanguageChinese);
}

TEST_F(LocalizedLabelTest, LabelsMadeBeforeTheFilesShowTheirKeys) {
    MultiLangLabelTTF* label = makeLabel("language");
    // The table is still empty, so the lookup hands back the key.
    EXPECT_EQ(label->getString(), "language");
    loadLanguages(kLanguageEnglish);
    // English is current already, but the call announces it anyway, and that makes the label read
    // the table that is now filled.
    MultiLanguageManager::getInstance()->changeLanguage(kLanguageEnglish);
    EXPECT_EQ(label->getString(), "Language");
}

TEST_F(LocalizedLabelTest, TypewriterStepsByWholeCharacters) {
    MultiLangLabelTTF* label = makeLabel("language");
    int callbacks = 0;
    label->setAnimationCallback([&callbacks](engine::Ref* object) {
        EXPECT_EQ(object, nullptr);
        ++callbacks;
    });
    // Two-, three- and four-byte characters between plain ones.
    label->onAnimationStr("aé世😀b", false, 0.1f);
    // The old text is cleared at once; the first character comes only after a full interval.
    EXPECT_EQ(label->getString(), "");
    // The five characters take 1, 2, 3, 4 and 1 bytes. Five steps for 11 bytes show that the
    // effect cuts between characters; a cut inside one would put broken UTF-8 on screen.
    EXPECT_EQ(typeOut(label, 5),
              (std::vector<std::string>{"a", "aé", "aé世", "aé世😀", "aé世😀b"}));
    // Showing the last character does not end the effect. The sixth step finds nothing left, stops
    // it and runs the callback.
    EXPECT_TRUE(label->isAnimationRunning());
    EXPECT_EQ(callbacks, 0);
    advanceSeconds(0.1f);
    EXPECT_FALSE(label->isAnimationRunning());
    EXPECT_EQ(callbacks, 1);
    advanceSeconds(1.0f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LocalizedLabelTest, TypewriterKeepsStrayBytesAsCharacters) {
    MultiLangLabelTTF* label = makeLabel("language");
    // A lone continuation byte, and a three-byte character cut short by the end of the text.
    const std::string text = std::string("x\x80y") + std::string("\xE4\xB8");
    label->onAnimationStr(text, false, 0.1f);
    // Five bytes take five steps here: a byte that does not belong to a complete character is
    // shown as a character of its own, so nothing is dropped and nothing is read past the end.
    EXPECT_EQ(typeOut(label, 5), (std::vector<std::string>{"x", "x\x80", "x\x80y", "x\x80y\xE4",
                                                           "x\x80y\xE4\xB8"}));
}

TEST_F(LocalizedLabelTest, TypewriterByWords) {
    MultiLangLabelTTF* label = makeLabel("language");
    int callbacks = 0;
    label->setAnimationCallback([&callbacks](engine::Ref*) { ++callbacks; });
    label->onAnimationStr("hello 世界", true, 0.1f);
    // In word mode the text is split at the space and each word is put out with a space before it,
    // hence the leading one. 世界 has no space inside and comes as one piece.
    EXPECT_EQ(typeOut(label, 2), (std::vector<std::string>{" hello", " hello 世界"}));
    EXPECT_EQ(callbacks, 0);
    advanceSeconds(0.1f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LocalizedLabelTest, TypewriterWritesIntoTheAnimationChild) {
    loadLanguages(kLanguageEnglish);
    MultiLangLabelTTF* label = makeLabel("language");
    // The label is created even though this font file is missing.
    engine::Label* child = label->addAnimationLabel("", "fonts/missing.ttf", 24);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getName(), "mLabelAnimation");
    // Full transparency hides the label's own text, which would otherwise stand under the text
    // being typed into the child.
    EXPECT_EQ(label->getOpacity(), 0);
    // A second call returns the existing child, so calling it before each effect does not pile up
    // labels.
    EXPECT_EQ(label->addAnimationLabel("", "fonts/missing.ttf", 24), child) << "added once";

    label->onAnimationStr("ab", false, 0.1f);
    EXPECT_EQ(typeOut(label, 2).back(), "Language") << "the label's own text stays";
    EXPECT_EQ(child->getString(), "ab");
}

TEST_F(LocalizedLabelTest, ClickFinishesTheTypewriterAtOnce) {
    loadLanguages(kLanguageEnglish);
    MultiLangLabelTTF* label = makeLabel("language");
    int callbacks = 0;
    label->setAnimationCallback([&callbacks](engine::Ref*) { ++callbacks; });
    // With no effect running a click reports false and leaves the callback alone, so the caller
    // can tell the two cases apart.
    EXPECT_FALSE(label->onClickAnimation());
    EXPECT_EQ(callbacks, 0);

    label->onAnimationStr("one two three", true, 0.1f);
    // Shows one word of three, so that the click below interrupts the effect midway.
    advanceSeconds(0.1f);
    // A language change does not stop the effect.
    MultiLanguageManager::getInstance()->changeLanguage(kLanguageJapanese);
    EXPECT_TRUE(label->isAnimationRunning());
    EXPECT_TRUE(label->onClickAnimation());
    // The finished text is the string as it was passed in, without the leading space that word
    // mode shows while typing.
    EXPECT_EQ(label->getString(), "one two three");
    EXPECT_EQ(callbacks, 1);
    // Long enough for the remaining words, had the timer been left running; it would also run the
    // callback a second time.
    advanceSeconds(1.0f);
    EXPECT_EQ(label->getString(), "one two three");
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(label->onClickAnimation());
}

TEST_F(LocalizedLabelTest, RestartingTheTypewriterDropsTheOldText) {
    MultiLangLabelTTF* label = makeLabel("language");
    label->onAnimationStr("abcdef", false, 0.1f);
    advanceSeconds(0.2f);
    // The label shows "ab" at this point. The new text starts from nothing, and the steps still
    // due for "cdef" are dropped.
    label->onAnimationStr("xy", false, 0.1f);
    EXPECT_EQ(typeOut(label, 2), (std::vector<std::string>{"x", "xy"}));

    // An empty text starts nothing but counts as running until clicked.
    label->onAnimationStr("", false, 0.1f);
    advanceSeconds(0.5f);
    EXPECT_TRUE(label->isAnimationRunning());
    EXPECT_TRUE(label->onClickAnimation());
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LocalizedLabelTest, PlainLabelInTheLanguageFont) {
    MySelfLabelTTF* label = MySelfLabelTTF::create("Player 1", 24, engine::Size::ZERO,
                                                   engine::TextHAlignment::LEFT,
                                                   engine::TextVAlignment::TOP);
    EXPECT_EQ(label->getString(), "Player 1");
    EXPECT_EQ(label->getSystemFontName(), "fonts/arial.ttf");
    // Unlike MultiLangLabelTTF, this label takes the text itself here, not a key.
    label->updateView("Player 2");
    EXPECT_EQ(label->getString(), "Player 2");
}

}  // namespace
