// GameData: the label makers, the scene-switch tap guard and the banner stub.
#include "state/GameData.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/MySelfLabelTTF.h"

namespace {

const char* const kDefaultLabelFont = "over/fonts/BadComic-Italic.ttf";
// Chinese and Japanese texts need glyphs the game's display fonts lack.
const char* const kCjkFont = "fonts/arial.ttf";
const char* const kSwitchCurtainName = "mSwitchMc";

bool usesCjkFont(int languageType) {
    return languageType == kLanguageChinese || languageType == kLanguageJapanese ||
           languageType == kLanguageChineseTradition;
}

// Dereferences label without a check, so both label makers try their fallback before calling it.
engine::Label* placeLabel(engine::Label* label, engine::Color3B color, engine::Vec2 position) {
    label->setPosition(position);
    label->setColor(color);
    return label;
}

}  // namespace

// Shows text as given, with no language lookup. The default font replaces only an empty font name,
// whatever the current language is.
engine::Label* GameData::onLabelDi(std::string text, float size, engine::Color3B color,
                                   engine::Vec2 position, std::string font) {
    if (font.empty()) font = kDefaultLabelFont;
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    // A null label means the font could not be used. The fallback is built without a font name, so
    // it does not depend on that file.
    if (!label) {
        label = MySelfLabelTTF::create(text, size, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    }
    return placeLabel(label, color, position);
}

// Looks key up through MultiLanguageManagerLabel and shows the resulting string. Unlike onLabelDi,
// it may override the font the caller asked for.
engine::Label* GameData::onLabelStr(std::string key, float size, engine::Color3B color,
                                    engine::Vec2 position, std::string font) {
    // The language is tested before the caller's font, so in Chinese or Japanese even an
    // explicitly passed font gives way to kCjkFont.
    if (usesCjkFont(MultiLanguageManager::getInstance()->getCurLanguageType())) {
        font = kCjkFont;
    } else if (font.empty()) {
        font = kDefaultLabelFont;
    }
    const std::string text = MultiLanguageManagerLabel::getInstance()->getNewString(key);
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    // Compares the path's text, so a caller that passes "fonts/arial.ttf" itself gets the system
    // font settings in any language.
    if (label && font == kCjkFont) {
        label->setSystemFontName(font);
        label->setSystemFontSize(size);
    }
    if (!label) {
        // The fallback shows the key itself.
        label = MySelfLabelTTF::create(key, size, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    }
    return placeLabel(label, color, position);
}

// Same label with font ahead of size; it only reorders the arguments for the overload above.
engine::Label* GameData::onLabelStr(std::string key, std::string font, float size,
                                    engine::Color3B color, engine::Vec2 position) {
    return onLabelStr(key, size, color, position, font);
}

bool GameData::onIsSwitchScene() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene the answer is false, not a null dereference.
    return scene && scene->getChildByName(kSwitchCurtainName) != nullptr;
}

void GameData::setBannerVisible(bool, std::string) {}
