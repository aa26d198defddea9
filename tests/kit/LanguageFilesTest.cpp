// The language files: the supported languages, the translation table and the XML string
// table, read from the fixtures, and what broken files give.
#include <string>

#include "engine/Clock.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "tests/kit/KitWorld.h"

namespace {

// Adds a search of the log to the kit world, because a broken language file shows itself by a
// warning and by what lookups return, not by an error value from init.
class LanguageFilesTest : public KitWorld {
protected:
    // Counts lines at Warn or above, which relies on the levels being ordered by severity. The
    // fragment may stand anywhere in the line.
    bool loggedWarningAbout(const std::string& fragment) const {
        for (const auto& line : logLines()) {
            if (line.level >= engine::log::Level::Warn && line.text.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(LanguageFilesTest, SupportedLanguagesInFileOrder) {
    auto* languages = MultiLanguageManager::getInstance();
    languages->init("data/language_support.json");

    // Asserted, not just expected, because the loop below reads entries 0 to 4.
    ASSERT_EQ(languages->getSupportLanguageCount(), 5);
    const auto& list = languages->getDisplayNameList();
    // Klingon has type 0, the type of English: an unknown language word still gives a row with its
    // own display name. Types are therefore not unique in the list.
    const std::pair<int, const char*> expected[] = {
        {0, "English"}, {1, "简体中文"}, {9, "日本語"}, {21, "繁體中文"}, {0, "Klingon"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i].type, expected[i].first) << i;
        EXPECT_EQ(list[i].displayName, expected[i].second) << i;
        EXPECT_TRUE(list[i].enabled) << i;
    }
    EXPECT_TRUE(languages->isLanguageSupport(21));
    EXPECT_FALSE(languages->isLanguageSupport(2));
}

TEST_F(LanguageFilesTest, WordsAndNamesOfTheLanguageTypes) {
    // Words without a mapping, the empty one included, give 0. The two directions are not inverse:
    // "dutch" reads as 0, while type 6 is written as "dutch".
    const std::pair<const char*, int> words[] = {
        {"english", 0},     {"chinese", 1},     {"french", 2},  {"italian", 3},
        {"german", 4},      {"spanish", 5},     {"russian", 7}, {"korean", 8},
        {"japanese", 9},    {"portuguese", 11}, {"arabic", 12}, {"polish", 14},
        {"turkish", 15},    {"vietnamese", 20}, {"chinese_tradition", 21},
        {"thai", 22},       {"indonesia", 23},  {"dutch", 0},   {"", 0},
    };
    for (const auto& w : words) EXPECT_EQ(MultiLanguageManager::typeFromWord(w.first), w.second) << w.first;

    // Numbers without a name, such as 16, 19, 24 and -1, are written as "english".
    const std::pair<int, const char*> names[] = {
        {0, "english"}, {1, "chinese"},  {6, "dutch"},  {10, "hungarian"}, {13, "norwegian"},
        {16, "english"}, {19, "english"}, {20, "vietnamese"}, {21, "chinese_tradition"},
        {23, "indonesia"}, {24, "english"}, {-1, "english"},
    };
    for (const auto& n : names) EXPECT_EQ(MultiLanguageManager::toString(n.first), n.second) << n.first;
}

TEST_F(LanguageFilesTest, AtMostTwentyFourLanguages) {
    auto* languages = MultiLanguageManager::getInstance();
    languages->init("data/support_25.json");
    // The list stops growing at 24 entries, so the last one kept sits at index 23.
    EXPECT_EQ(languages->getSupportLanguageCount(), 24);
    EXPECT_EQ(languages->getDisplayNameList()[23].displayName, "Language 24");
}

TEST_F(LanguageFilesTest, CurrentLanguageComesFromTheStoreElseTheDevice) {
    auto* languages = MultiLanguageManager::getInstance();
    // Nothing is stored under game_lang yet, so the device code "ja" decides and gives type 9.
    engine::device::setLanguage("ja");
    languages->init("data/language_support.json");
    EXPECT_EQ(languages->getCurLanguageType(), 9);

    // A stored choice stands, also one the list does not offer and also when the file is bad.
    engine::UserDefault::getInstance()->setIntegerForKey("game_lang", 17);
    // The second init runs on the same instance: it reads the stored choice again although the
    // file cannot be loaded.
    languages->init("bad/missing.json");
    EXPECT_EQ(languages->getCurLanguageType(), 17);
    EXPECT_EQ(languages->getSupportLanguageCount(), 5) << "a missing file keeps the list";
}

TEST_F(LanguageFilesTest, BrokenSupportFilesKeepTheListAndLog) {
    for (const char* path : {"bad/missing.json", "bad/not_json.json", "bad/not_array.json"}) {
        SCOPED_TRACE(path);
        // A failed init leaves the list as it was, so the count of 0 below says something only
        // about a new instance.
        MultiLanguageManager::resetForTests();
        clearLog();
        MultiLanguageManager::getInstance()->init(path);
        EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 0);
        EXPECT_TRUE(loggedWarningAbout(path));
    }
}

TEST_F(LanguageFilesTest, WrongTypedMembersCountAsAbsent) {
    auto* languages = MultiLanguageManager::getInstance();
    languages->init("bad/support_wrong_types.json");
    // An entry with wrongly typed members keeps its place in the list; just those members fall
    // back to type 0 or an empty name.
    ASSERT_EQ(languages->getSupportLanguageCount(), 3);
    const auto& list = languages->getDisplayNameList();
    EXPECT_EQ(list[0].type, 0);  // a number is no word
    EXPECT_EQ(list[0].displayName, "Number");
    EXPECT_EQ(list[1].type, 9);
    EXPECT_EQ(list[1].displayName, "");
    EXPECT_EQ(list[2].type, 0);
    EXPECT_TRUE(loggedWarningAbout("not a string"));

    auto* table = MultiLanguageManagerLabel::getInstance();
    languages->changeLanguage(kLanguageChinese);
    // The table is loaded once and read under three languages below: the column is chosen at each
    // lookup, not at load time.
    table->init("bad/wrong_types.json");
    EXPECT_EQ(table->getEntryCount(), 3);
    // The entry is found but its text is missing, which gives an empty string. The key itself
    // comes back only when no entry matches, as for "12" below.
    EXPECT_EQ(table->getNewString("language"), "");
    languages->changeLanguage(kLanguageEnglish);
    EXPECT_EQ(table->getNewString("language"), "Language");
    languages->changeLanguage(kLanguageChineseTradition);
    EXPECT_EQ(table->getNewString("language"), "");
    EXPECT_EQ(table->getNewString("12"), "12") << "a numeric key matches nothing";
}

TEST_F(LanguageFilesTest, TranslationsByLanguageColumn) {
    loadLanguages(kLanguageEnglish);
    auto* languages = MultiLanguageManager::getInstance();
    auto* table = MultiLanguageManagerLabel::getInstance();
    struct Case {
        int type;
        const char* language;
        const char* play;
        const char* onlyUs;
    };
    const Case cases[] = {
        {kLanguageEnglish, "Language", "Play", "Only US"},
        {kLanguageChinese, "语言", "开始", ""},
        {kLanguageJapanese, "言語", "プレイ", ""},
        // An empty text in the column is the text: no fall back to US.
        {kLanguageChineseTradition, "語言", "", ""},
        // Any other type reads the US column.
        {2, "Language", "Play", "Only US"},
        {17, "Language", "Play", "Only US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Setting the type is enough to switch columns; the table is not loaded again between the
        // cases.
        languages->setCurLanguageType(c.type);
        EXPECT_EQ(table->getNewString("language"), c.language);
        EXPECT_EQ(table->getNewString("play"), c.play) << "the first entry of a key wins";
        EXPECT_EQ(table->getNewString("only_us"), c.onlyUs);
        EXPECT_EQ(table->getNewString("no_such_key"), "no_such_key");
        // In the US column this key equals the text of "language", so the English case alone would
        // prove nothing. With Japanese set, a match that ignored case would give 言語 instead.
        EXPECT_EQ(table->getNewString("Language"), "Language") << "keys match exactly";
    }
}

TEST_F(LanguageFilesTest, BrokenTranslationFilesGiveAnEmptyTable) {
    for (const char* path : {"bad/missing.json", "bad/not_json.json", "bad/not_array.json"}) {
        SCOPED_TRACE(path);
        // Tables append across init calls, so each path starts from a new, empty one.
        MultiLanguageManagerLabel::resetForTests();
        clearLog();
        auto* table = MultiLanguageManagerLabel::getInstance();
        table->init(path);
        EXPECT_EQ(table->getEntryCount(), 0);
        // With no entries the lookup misses and hands back the key, so a label still has something
        // to show.
        EXPECT_EQ(table->getNewString("language"), "language");
        EXPECT_TRUE(loggedWarningAbout(path));
    }
}

TEST_F(LanguageFilesTest, TranslationFilesAppend) {
    auto* table = MultiLanguageManagerLabel::getInstance();
    table->init("data/language.json");
    table->init("data/language.json");
    // Two loads of the same file give 10 entries, 5 from each. Duplicates are kept and counted;
    // since the first entry of a key wins, the second load changes no lookup.
    EXPECT_EQ(table->getEntryCount(), 10);
}

TEST_F(LanguageFilesTest, ChangeLanguageStoresAndAnnounces) {
    loadLanguages(kLanguageEnglish);
    int posts = 0;
    // The node has no parent, so this reference keeps it alive while it is registered as an
    // observer.
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(), [&posts](engine::Ref* object) {
            // The announcement carries no object; a listener has to ask the manager for the new
            // language.
            EXPECT_EQ(object, nullptr);
            ++posts;
        },
        "notify_language", nullptr);

    auto* languages = MultiLanguageManager::getInstance();
    languages->changeLanguage(kLanguageJapanese);
    EXPECT_EQ(languages->getCurLanguageType(), kLanguageJapanese);
    // The default of -1 tells a missing key from English, which is stored as 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), kLanguageJapanese);
    EXPECT_EQ(posts, 1);

    // The same language again still stores and announces.
    engine::UserDefault::getInstance()->deleteValueForKey("game_lang");
    // The key was just deleted, so finding it again proves a fresh write and not a leftover value.
    languages->changeLanguage(kLanguageJapanese);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), kLanguageJapanese);
    EXPECT_EQ(posts, 2);

    // loadLanguage announces nothing and stores only when asked.
    languages->loadLanguage(kLanguageChinese, false);
    EXPECT_EQ(languages->getCurLanguageType(), kLanguageChinese);
    // Japanese is still stored while Chinese is current: without the store flag the two may
    // differ.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), kLanguageJapanese);
    languages->loadLanguage(kLanguageChinese, true);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), kLanguageChinese);
    EXPECT_EQ(posts, 2);
    // The callback refers to posts on this stack frame, so it has to be unregistered before the
    // test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

TEST_F(LanguageFilesTest, FontSlots) {
    auto* languages = MultiLanguageManager::getInstance();
    EXPECT_EQ(languages->getLanguageFont(), "fonts/arial.ttf");
    languages->bindLanguageFont(9, "fonts/jp.ttf");
    // A bound font is reached by naming its slot; slot 1, which was not bound, answers with the
    // default font.
    EXPECT_EQ(languages->getLanguageFont(9), "fonts/jp.ttf");
    EXPECT_EQ(languages->getLanguageFont(1), "fonts/arial.ttf");
    languages->setCurLanguageType(9);
    EXPECT_EQ(languages->getLanguageFont(), "fonts/arial.ttf") << "every language draws in one font";
    languages->bindLanguageFont(24, "fonts/none.ttf");  // no such slot: ignored
    EXPECT_EQ(languages->getLanguageFont(24), "fonts/arial.ttf");
}

TEST_F(LanguageFilesTest, XmlStringTable) {
    // No init call comes first: the lookup itself reads the file named by CStrinCfg::s_path.
    EXPECT_EQ(getLocalString("cancel"), "取消");
    EXPECT_EQ(getLocalString("ok"), "好") << "a later element of the level replaces, whatever its name";
    EXPECT_EQ(getLocalString("no_value"), "no_value") << "an element without value is skipped";
    EXPECT_EQ(getLocalString("absent"), "absent");
}

TEST_F(LanguageFilesTest, BrokenXmlStringTablesAnswerWithTheKey) {
    for (const char* path : {"bad/missing.xml", "bad/broken.xml", "bad/no_string_root.xml"}) {
        SCOPED_TRACE(path);
        // Drops the table read from the previous path, so that the lookup below reads the new one.
        // The path has to be set before that lookup.
        CStrinCfg::resetForTests();
        CStrinCfg::s_path = path;
        clearLog();
        EXPECT_EQ(getLocalString("ok"), "ok");
        // The warning comes from the lookup, as that is what loads the file.
        EXPECT_TRUE(loggedWarningAbout(path));
    }
    // The path is static and outlives this test, so it is not left on the last broken file.
    CStrinCfg::s_path = "language/chinese/strMap.xml";
}

}  // namespace
