// A store transaction that does not commit: the game state's copies of stored values (balances,
// the sign-in day, the catalogue records' unlock and ownership fields) come back in place, the
// currency bars show the stored balances again, and the player is told once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "CurrencyServicesWorld.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/testing/StoreFaults.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "state/models/ModModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "state/models/StoryModel.h"

using engine::testing::seedStore;

namespace {

class StoreRollback : public CatalogueWorld {};

// The language tables are the game's own singletons: left empty for the next test.
void forgetLanguages() {
    MultiLanguageManagerLabel::resetForTests();
    MultiLanguageManager::resetForTests();
}

// Every tip on the scene that carries the save-failed message, in the current language.
int saveFailedTips(engine::Node* scene) {
    const std::string text = MultiLanguageManagerLabel::getInstance()->getNewString(GameData::kSaveFailedKey);
    int tips = 0;
    for (engine::Node* child : scene->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label->getString() == text) ++tips;
    }
    return tips;
}

TEST_F(StoreRollback, ARefusedTransactionBringsEveryCopyBackInPlaceAndSaysSoOnce) {
    seedStore([&] {
        store()->setIntegerForKey("mCurMoney", 500);
        store()->setIntegerForKey("mNewCurSignInDay", 2);
        store()->setIntegerForKey("mShopNoteModel_30", 1);
    });
    GameData* data = load("catalogue");
    engine::Scene* scene = runScene(engine::Scene::create());
    SongModel* song = data->getSongByID(103);
    SongModel* other = data->getSongByID(101);
    ShopHeroModel* hero = data->getShopHeroModel(0);
    ShopNoteModel* note = data->getShopNoteModel(0);
    ModModel* mod = data->getModModel(0);
    StoryModel* story = data->getStoryModel(0);
    ASSERT_TRUE(song && other && hero && note && mod && story && !story->StoryUnlocks.empty());

    // Each field as a flow changes it: its key and the record in memory, in one transaction.
    struct Field {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    const Field fields[] = {
        {"mSongIsUnlock_103", [=] { return song->getSongIsUnlock(); }, [=](int v) { song->setSongIsUnlock(v); }},
        {"mSongModIsUnlock_101", [=] { return other->getSongModIsUnlock(); },
         [=](int v) { other->setSongModIsUnlock(v); }},
        {"mSongRating_101", [=] { return other->getSongRating(); }, [=](int v) { other->setSongRating(v); }},
        {"mShopHeroModel_10", [=] { return hero->getShopHeroUnlock(); }, [=](int v) { hero->setShopHeroUnlock(v); }},
        {"mShopNoteModel_30", [=] { return note->getShopNoteUnlock(); }, [=](int v) { note->setShopNoteUnlock(v); }},
        {"mModUnlock_3", [=] { return mod->getModUnlock(); }, [=](int v) { mod->setModUnlock(v); }},
        {"mStoryUnlock_10", [=] { return story->StoryUnlocks[0]; }, [=](int v) { story->StoryUnlocks[0] = v; }},
    };
    std::vector<int> before;
    for (const Field& field : fields) before.push_back(field.get());

    int posted = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        scene, [&posted](engine::Ref*) { ++posted; }, GameData::kStoreRolledBackNotification, nullptr);
    engine::testing::StoreFaults::failCommits(store()->getCommitCount());
    {
        engine::StoreTransaction purchase;
        data->setCurMoney(200);
        data->setNewCurSignInDay(3);
        data->addPendingCoins(10);
        for (size_t i = 0; i < before.size(); ++i) {
            // 0 opens or owns, so every field changes whatever it held.
            const int changed = before[i] == 0 ? 1 : 0;
            store()->setIntegerForKey(fields[i].key, changed);
            fields[i].set(changed);
        }
        EXPECT_FALSE(purchase.commit());
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(scene);

    EXPECT_EQ(data->getCurMoney(), 500);
    EXPECT_EQ(data->getNewCurSignInDay(), 2);
    EXPECT_EQ(data->pendingCoins, 0);
    // The same records, read again.
    EXPECT_EQ(data->getSongByID(103), song);
    EXPECT_EQ(data->getShopHeroModel(0), hero);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fields[i].get(), before[i]) << fields[i].key;
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(data->getSaveFailedCount(), 1);
    EXPECT_EQ(saveFailedTips(scene), 1);
    ASSERT_NE(scene->getChildByName(GameData::kSaveFailedTipName), nullptr);

    // The next save stores the balance the store held, not the copy of the undone one.
    {
        engine::StoreTransaction credit;
        data->addPendingCoins(5);
        EXPECT_TRUE(credit.commit());
    }
    EXPECT_EQ(data->getSaveFailedCount(), 1);
    EXPECT_EQ(data->pendingCoins, 5);
    store()->reopen();
    GameData* next = load("catalogue");
    EXPECT_EQ(next->getCurMoney(), 505);
    EXPECT_EQ(next->getNewCurSignInDay(), 2);
}

// Credits made and committed before a later transaction failed stay in the fly-in.
// A flow that leaves its transaction without commit gets its copies back the same way, and the
// player hears nothing of a failed save: the store refused nothing.
TEST_F(StoreRollback, AnAbandonedTransactionBringsTheCopiesBackWithoutTheMessage) {
    seedStore([&] { store()->setIntegerForKey("mCurMoney", 500); });
    GameData* data = load("catalogue");
    engine::Scene* scene = runScene(engine::Scene::create());
    {
        engine::StoreTransaction purchase;
        data->setCurMoney(200);
        data->addPendingCoins(10);
    }
    EXPECT_EQ(data->getCurMoney(), 500);
    EXPECT_EQ(data->pendingCoins, 0);
    EXPECT_EQ(data->getSaveFailedCount(), 0);
    EXPECT_EQ(saveFailedTips(scene), 0);
    store()->reopen();
    EXPECT_EQ(load("catalogue")->getCurMoney(), 500);
}

TEST_F(StoreRollback, AFailureKeepsTheFlyInOfCreditsAlreadySaved) {
    GameData* data = load("catalogue");
    {
        engine::StoreTransaction saved;
        data->addPendingDiamonds(4);
        ASSERT_TRUE(saved.commit());
    }
    engine::testing::StoreFaults::failCommits(store()->getCommitCount());
    {
        engine::StoreTransaction refused;
        data->addPendingDiamonds(6);
        EXPECT_FALSE(refused.commit());
    }
    EXPECT_EQ(data->pendingDiamonds, 4);
    EXPECT_EQ(data->getCurDiamond(), 4);
}

// A store that can only be read at launch: the player's progress shows, every save is refused
// and undone in memory, and the player is told once that nothing is kept.
TEST_F(StoreRollback, AStoreThatCanOnlyBeReadShowsTheProgressAndSaysOnceThatNothingIsKept) {
    seedStore([&] {
        store()->setIntegerForKey("mCurDiamond", 100);
        store()->setIntegerForKey("mCurMoney", 300);
        store()->setBoolForKey("mFirstGame", false);
    });
    engine::testing::StoreFaults::refuseWritingOpen(true);
    store()->reopen();
    GameData* data = load("catalogue");
    engine::Scene* scene = runScene(engine::Scene::create());
    EXPECT_EQ(data->getCurDiamond(), 100);
    EXPECT_EQ(data->getCurMoney(), 300);
    EXPECT_FALSE(data->getFirstGame());
    // The launch's own steps (the new game day) were refused too, with nothing on screen yet.
    const int refusedAtLaunch = data->getSaveFailedCount();

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        engine::StoreTransaction purchase;
        data->setCurMoney(100);
        data->addPendingDiamonds(5);
        EXPECT_FALSE(purchase.commit());
        EXPECT_EQ(data->getCurMoney(), 300);
        EXPECT_EQ(data->getCurDiamond(), 100);
        EXPECT_EQ(data->pendingDiamonds, 0);
        EXPECT_EQ(saveFailedTips(scene), attempt == 0 ? 1 : 0);
        // The first message has floated away before the second refusal.
        advanceSeconds(2.0f);
    }
    EXPECT_EQ(data->getSaveFailedCount(), refusedAtLaunch + 2);
    EXPECT_TRUE(logContains("nothing will be kept"));
}

// A launch on a store that can only be read, with a paid play still owed: giving it back is
// refused before any scene runs. The message waits for the first scene and shows there, once
// for the session: a purchase refused later keeps the diamonds and says nothing more.
TEST_F(StoreRollback, AMessageRefusedBeforeAnySceneShowsOnTheFirstSceneOnceASession) {
    seedStore([&] {
        store()->setIntegerForKey("mCurDiamond", 100);
        store()->setIntegerForKey("owedPlaySong", 101);
        store()->setIntegerForKey("owedPlayCoins", 50);
    });
    engine::testing::StoreFaults::refuseWritingOpen(true);
    store()->reopen();
    GameData* data = load("catalogue");
    ASSERT_EQ(runningScene(), nullptr);
    // The give-back, and the launch's other steps (the new game day, the story songs the
    // table opens), all refused.
    const int refusedAtLaunch = data->getSaveFailedCount();
    EXPECT_GE(refusedAtLaunch, 1);
    EXPECT_EQ(data->getSaveFailedShownCount(), 0);

    engine::Scene* scene = runScene(engine::Scene::create());
    advanceFrames(1);
    EXPECT_EQ(data->getSaveFailedShownCount(), 1);
    EXPECT_EQ(saveFailedTips(scene), 1);
    advanceSeconds(2.0f);

    {
        engine::StoreTransaction skin;
        data->setCurDiamond(40);
        store()->setIntegerForKey("mShopHeroModel_10", 0);
        EXPECT_FALSE(skin.commit());
    }
    EXPECT_EQ(data->getCurDiamond(), 100);
    EXPECT_EQ(data->getSaveFailedCount(), refusedAtLaunch + 1);
    EXPECT_EQ(data->getSaveFailedShownCount(), 1);
    EXPECT_EQ(saveFailedTips(scene), 0);
}

// On a store that can write again later (a full disk), a message that waited for a scene
// does not use up the next one: every refusal after it is told again.
TEST_F(StoreRollback, AWaitingMessageOnAWritableStoreLeavesTheNextRefusalsToldToo) {
    GameData* data = load("catalogue");
    engine::testing::StoreFaults::failCommits(store()->getCommitCount(), -1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        engine::StoreTransaction refused;
        data->setCurMoney(1);
        EXPECT_FALSE(refused.commit());
    }
    EXPECT_EQ(data->getSaveFailedShownCount(), 0);
    engine::Scene* scene = runScene(engine::Scene::create());
    advanceFrames(1);
    EXPECT_EQ(saveFailedTips(scene), 1) << "one message for the two refusals";
    advanceSeconds(2.0f);
    {
        engine::StoreTransaction refused;
        data->setCurMoney(1);
        EXPECT_FALSE(refused.commit());
    }
    EXPECT_EQ(saveFailedTips(scene), 1);
    EXPECT_EQ(data->getSaveFailedShownCount(), 2);
}

class StoreRollbackBars : public ServicesWorld {
protected:
    void TearDown() override {
        forgetLanguages();
        ServicesWorld::TearDown();
    }
};

// The bars of the running scene and of a page on it show the stored balances again; two
// failures in a row leave one message on screen.
TEST_F(StoreRollbackBars, TheBarsShowTheStoredBalancesAgain) {
    seedStore([&] {
        gd()->setCurMoney(500);
        gd()->setCurDiamond(40);
    });
    addBar();
    engine::Node* page = engine::Node::create();
    scene->addChild(page);
    gd()->addMoneyBtn(page, "homepage", true);
    engine::testing::StoreFaults::failCommits(store()->getCommitCount(), 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        engine::StoreTransaction purchase;
        gd()->setCurMoney(100);
        gd()->setCurDiamond(0);
        gd()->updateMoney(scene, false, 0);
        gd()->updateDiamond(page, false, 0);
        EXPECT_FALSE(purchase.commit());
    }
    for (engine::Node* host : {static_cast<engine::Node*>(scene), page}) {
        EXPECT_EQ(counterText("mMoneyBtn", host), "500");
        EXPECT_EQ(counterText("mDiamondBtn", host), "40");
    }
    EXPECT_EQ(gd()->getSaveFailedCount(), 2);
    EXPECT_EQ(saveFailedTips(scene), 1);
}

// The message, in every language of the game's language file: its text, wrapped within the
// window (one line of it would be far wider).
TEST_F(StoreRollbackBars, TheMessageIsTranslatedAndWrappedWithinTheWindow) {
    MultiLanguageManagerLabel::getInstance()->init(std::string(RHYTHM_ASSETS) + "/data/language.json");
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    engine::UserDefault* ud = engine::UserDefault::getInstance();
    engine::testing::StoreFaults::failCommits(ud->getCommitCount(), -1);
    std::string english;
    for (int language : {kLanguageEnglish, kLanguageChinese, kLanguageJapanese, kLanguageChineseTradition}) {
        SCOPED_TRACE(language);
        MultiLanguageManager::getInstance()->setCurLanguageType(language);
        {
            engine::StoreTransaction refused;
            gd()->setCurMoney(1);
            EXPECT_FALSE(refused.commit());
        }
        auto* tip = dynamic_cast<engine::Label*>(scene->getChildByName(GameData::kSaveFailedTipName));
        ASSERT_NE(tip, nullptr);
        const std::string text = tip->getString();
        EXPECT_NE(text, GameData::kSaveFailedKey) << "the key has a text in this language";
        EXPECT_NE(text, english);
        if (language == kLanguageEnglish) english = text;
        const engine::Size size = tip->getContentSize();
        EXPECT_GE(size.height, 2 * 1.2f * 50) << "two lines or more";
        const float left = tip->convertToWorldSpace(engine::Vec2::ZERO).x;
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(left + size.width, windowWidth);
        // Floated away before the next one.
        advanceSeconds(2.0f);
    }
    EXPECT_EQ(english, "Could not save: nothing was charged or given. Free some space and try again.");
}

}  // namespace
