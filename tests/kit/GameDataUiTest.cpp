// What the kit asks of the game state: the label makers, the switch guard and effects.
#include "engine/Label.h"
#include "kit/MySelfLabelTTF.h"
#include "state/GameData.h"
#include "tests/kit/KitWorld.h"

namespace {

// Adds loaded language tables, set to English, and the game state to the kit's scene. A test may
// switch the language freely, since the tables are loaded again before the next one.
class GameDataUiTest : public KitWorld {
protected:
    void SetUp() override {
        KitWorld::SetUp();
        loadLanguages(kLanguageEnglish);
        data = GameData::getInstance();
    }

    // Points to the shared instance and is not owned here; it is fetched anew for each test.
    GameData* data = nullptr;
};

const engine::Color3B kRed(255, 0, 0);
const engine::Vec2 kAt(100, 200);

TEST_F(GameDataUiTest, PlainLabels) {
    // The fixtures hold "fonts/arial.ttf" but not the default display font.
    engine::Label* ttf = data->onLabelDi("Hi", 30, kRed, kAt, "fonts/arial.ttf");
    EXPECT_EQ(ttf->getLabelType(), engine::Label::LabelType::TTF);
    EXPECT_EQ(ttf->getTTFFontFile(), "fonts/arial.ttf");
    EXPECT_EQ(ttf->getString(), "Hi");
    EXPECT_EQ(ttf->getPosition(), kAt);
    EXPECT_EQ(ttf->getColor(), kRed);

    // An empty font name asks for the default display font, which is missing, so a MySelfLabelTTF
    // comes back instead. The text is a key that does have a translation, which proves that this
    // maker leaves it alone.
    engine::Label* fallback = data->onLabelDi("language", 30, kRed, kAt, "");
    EXPECT_NE(dynamic_cast<MySelfLabelTTF*>(fallback), nullptr);
    EXPECT_EQ(fallback->getString(), "language") << "never translated";
    EXPECT_EQ(fallback->getPosition(), kAt);
    EXPECT_EQ(fallback->getColor(), kRed);
}

TEST_F(GameDataUiTest, TranslatedLabels) {
    // The ttf flag says whether a real TTF label is expected. Without one, the text is the bare
    // key and the font file is empty.
    struct Case {
        int language;
        const char* font;
        bool ttf;
        const char* text;
        const char* fontFile;
    };
    const Case cases[] = {
        {kLanguageEnglish, "fonts/arial.ttf", true, "Language", "fonts/arial.ttf"},
        // The default display font is missing: the fallback shows the key.
        {kLanguageEnglish, "", false, "language", ""},
        {2, "fonts/missing.ttf", false, "language", ""},
        // These languages always draw in arial, whatever font is asked for.
        {kLanguageJapanese, "fonts/missing.ttf", true, "言語", "fonts/arial.ttf"},
        {kLanguageChinese, "", true, "语言", "fonts/arial.ttf"},
        {kLanguageChineseTradition, "over/fonts/CarterOne-Regular.ttf", true, "語言", "fonts/arial.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the labels are made, because text and font are chosen at creation.
        MultiLanguageManager::getInstance()->setCurLanguageType(c.language);
        // The two overloads differ only in where the font argument stands and must give equal
        // labels.
        for (engine::Label* label : {data->onLabelStr("language", 28, kRed, kAt, c.font),
                                     data->onLabelStr("language", c.font, 28, kRed, kAt)}) {
            EXPECT_EQ(label->getLabelType() == engine::Label::LabelType::TTF, c.ttf);
            EXPECT_EQ(label->getString(), c.text);
            EXPECT_EQ(label->getTTFFontFile(), c.fontFile);
            EXPECT_EQ(label->getPosition(), kAt);
            EXPECT_EQ(label->getColor(), kRed);
            if (c.ttf) {
                EXPECT_EQ(label->getSystemFontName(), "fonts/arial.ttf");
                EXPECT_FLOAT_EQ(label->getSystemFontSize(), 28);
            }
        }
    }
}

TEST_F(GameDataUiTest, SwitchGuardWatchesTheRunningSceneOnly) {
    EXPECT_FALSE(data->onIsSwitchScene());
    auto* holder = engine::Node::create();
    scene->addChild(holder);
    // Two levels below the scene the name does not count; only a direct child of the running scene
    // trips the guard. It is looked up on each call, so removing the curtain clears it at once.
    auto* deeper = engine::Node::create();
    deeper->setName("mSwitchMc");
    holder->addChild(deeper);
    EXPECT_FALSE(data->onIsSwitchScene());

    auto* curtain = engine::Node::create();
    curtain->setName("mSwitchMc");
    scene->addChild(curtain, 100);
    EXPECT_TRUE(data->onIsSwitchScene());
    curtain->removeFromParent();
    EXPECT_FALSE(data->onIsSwitchScene());
}

TEST_F(GameDataUiTest, EffectsFollowTheSoundSetting) {
    EXPECT_EQ(data->playEffect("Sound/click.mp3", false), 999);
    // A hard assertion, because the next line takes the last log entry, which must exist.
    ASSERT_EQ(countPlayed("Sound/click.mp3"), 1);
    EXPECT_EQ(audioLog().back().str(), "playEffect(Sound/click.mp3, false, 1, 0, 1)");

    // With sound off the call returns -1 before anything is played, even for a null name, and the
    // count stays at 1. A null name with sound on is not covered here.
    data->setIsVoiceEnable(false);
    EXPECT_EQ(data->playEffect("Sound/click.mp3", false), -1);
    EXPECT_EQ(data->playEffect(nullptr, false), -1);
    EXPECT_EQ(countPlayed("Sound/click.mp3"), 1);
}

}  // namespace
