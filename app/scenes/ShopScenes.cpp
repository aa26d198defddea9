// Host scenes of the shop and wardrobe: each opens on a home scene and prints what it shows
// (sections, items, prices, owned and equipped states, countdowns) and, while it runs, every
// change of the balances and every pop-up that opens.
#include <cstdio>
#include <string>

#include "app/DialogControls.h"
#include "app/HostDrags.h"
#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "home/HomeScene.h"
#include "kit/MySprite.h"
#include "shop/ClothingDialog.h"
#include "shop/RewardCode.h"
#include "shop/ShopDetailDialog.h"
#include "shop/ShopDiamondTipDialog.h"
#include "shop/ShopDialog.h"
#include "shop/ShopItem.h"
#include "shop/ShopPrice.h"
#include "shop/ShopRewardDialog.h"
#include "shop/WardrobeKind.h"
#include "state/GameData.h"

namespace {

GameData* gd() { return GameData::getInstance(); }
engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
double now() { return engine::Director::getInstance()->getTotalTime(); }

// Balances first, so a scene can show what a tap buys.
void applyBalances(const HostOptions& options) {
    // Each balance is set only if its option was given, so "--coins 0" empties the balance while
    // leaving the option out keeps it. The lambda refers to options without copying it, so it must
    // not be run after this function returns.
    setUpHostState([&options] {
        if (options.has("diamonds")) gd()->setCurDiamond(options.number("diamonds", 0));
        if (options.has("coins")) gd()->setCurMoney(options.number("coins", 0));
    });
}

// The default case covers partner skins, and any other number passed in would get that wording
// too.
const char* kindWord(int kind) {
    switch (kind) {
        case kRewardHeroSkin: return "hero skins";
        case kRewardSong: return "songs";
        case kRewardNoteSkin: return "note skins";
        default: return "partner skins";
    }
}

std::string itemLine(const ShopItem& item) {
    const float d = item.discount();
    // The leading space belongs to the badge, so an item without a discount leaves no gap before
    // the comma.
    const std::string badge = shopprice::hasDiscount(d) ? " " + shopprice::badgeText(d) : "";
    const int state = item.unlock();
    // State 0 is owned and 1 is on sale; the rest print with their number, for example "locked
    // (state 3)".
    const std::string owned = state == 0 ? "owned" : state == 1 ? "on sale" : "locked (state " + std::to_string(state) + ")";
    // A very long item name is cut at the end of this buffer, which would drop the price part of
    // the line rather than overrun it.
    char line[256];
    std::snprintf(line, sizeof(line), "%d %s: price %d, sale %d%s, %s", item.id(), item.name().c_str(),
                  item.unlockNum(), item.salePrice(), badge.c_str(), owned.c_str());
    return line;
}

// ", TAKES NAME@X,Y" for the button of a shop cell (its buy button, named "...Btn"), where a
// --tap presses it; a button a tap does not reach says why instead of a point.
std::string buttonOf(engine::Node* cell, const char* takes) {
    // A missing cell gives an empty text, which callers append directly, so the item's line is
    // still printed without a button.
    if (!cell) return "";
    for (engine::Node* child : cell->getChildren()) {
        const std::string& name = child->getName();
        // "shiTingBtn" has to be excluded by name, because it ends in "Btn" like the buy button
        // and could be found first.
        if (!dynamic_cast<MySprite*>(child) || !child->isVisible() || name == "shiTingBtn") continue;
        // "moneyBtn" has 8 characters, so the comparison starts at 5 and matches. The length test
        // keeps the subtraction from wrapping on short names and also rejects a bare "Btn". The
        // first match ends the search.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "Btn") == 0) return std::string(", ") + takes + " " + tapPoint(name, child);
    }
    return "";
}

std::string labelText(engine::Node* root, std::initializer_list<const char*> path) {
    engine::Node* node = root;
    // Once a name is missing, node stays null for the rest of the path. A null root is therefore
    // allowed, and the result is an empty text, the same as for a node that is not a label.
    for (const char* name : path) node = node ? node->getChildByName(name) : nullptr;
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "";
}

// What changes while the scene runs: balances and pop-ups.
struct Watch {
    // -1 differs from any real balance, so the first frame with a running scene prints the
    // starting balances. The pop-up text starts empty, so having no pop-up at the start prints
    // nothing.
    int diamonds = -1;
    int coins = -1;
    std::string popups;
};
// Reset by openHome and updated by printChanges, the two functions that share it.
Watch watch;

void printChanges() {
    // Drags run before the comparisons, so what they change can be reported in this same frame.
    // They also run when no scene is active.
    runDueDrags();
    engine::Scene* scene = running();
    if (!scene) return;
    if (gd()->getCurDiamond() != watch.diamonds || gd()->getCurMoney() != watch.coins) {
        std::printf("[%8.3f s] balance: %d diamonds, %d coins\n", now(), gd()->getCurDiamond(), gd()->getCurMoney());
        watch.diamonds = gd()->getCurDiamond();
        watch.coins = gd()->getCurMoney();
    }
    // The open pop-ups are joined into one text in a fixed order, so a plain comparison with the
    // previous frame notices one opening, closing or changing its title. When the last one closes
    // the text is empty and prints as "(no pop-up)".
    std::string popups;
    if (auto* reward = dynamic_cast<ShopRewardDialog*>(scene->getChildByName(ShopRewardDialog::kNodeName))) {
        popups += "reward pop-up \"" + reward->getTitle() + "\" [" + reward->getButtonText() + "]; ";
    }
    if (scene->getChildByName(ShopDiamondTipDialog::kNodeName)) popups += "not-enough-diamonds pop-up; ";
    if (auto* list = dynamic_cast<ShopDetailDialog*>(scene->getChildByName(ShopDetailDialog::kNodeName))) {
        popups += std::string("full list of ") + kindWord(list->getKind()) + "; ";
    }
    if (popups != watch.popups) {
        std::printf("[%8.3f s] shows: %s\n", now(), popups.empty() ? "(no pop-up)" : popups.c_str());
        watch.popups = popups;
    }
}

void printEquipped() {
    std::printf("equipped: hero %d, partner %d, note %d\n", gd()->getCurUseHero(), gd()->getCurUseGF(),
                gd()->getCurUseNote());
}

HomeScene* openHome(const HostOptions& options) {
    // Back to the starting values, so the balances set below are printed as the first change.
    watch = Watch();
    parseDrags(options);
    // Outside review mode unless asked, so every section shows; the catalogue is read again
    // for it, as a configuration reply does.
    if (!options.has("review")) {
        // The flag has to be cleared before the two list calls, which rebuild the catalogue under
        // it.
        gd()->setIsGoogleSH(false);
        gd()->addOtherList();
        gd()->addSongList();
    }
    applyBalances(options);
    // The sign-in calendar would open by itself over the shop.
    gd()->setIsShowSignDialog(false);
    // A player past the first launch: the first-launch dialogue would stand over the shop.
    gd()->setFirstGame(false);
    // Only replaces the scene; the page itself is added later by the frame step. A null return
    // makes the opening step report failure.
    HomeScene* home = HomeScene::create();
    if (home) engine::Director::getInstance()->replaceScene(home);
    return home;
}

// Adds the page once the home scene runs (its bar and curtain are built on entry).
template <typename Add>
void addPageWhenHomeRuns(const char* name, Add add) {
    // Called every frame. It does nothing until the home scene runs, then adds the page once,
    // because afterwards a child of that name is found. This works only if add uses the same name
    // for the child. If the page is closed and removed, the next frame adds it again.
    auto* home = dynamic_cast<HomeScene*>(running());
    if (!home || home->getChildByName(name)) return;
    add(home);
}

void printShop() {
    auto* home = running();
    auto* page = home ? dynamic_cast<ShopDialog*>(home->getChildByName(ShopDialog::kNodeName)) : nullptr;
    // Covers a missing scene, a missing page and a child of another type, since the cast gives
    // null for each.
    if (!page) {
        std::printf("shop: no shop page\n");
        return;
    }
    engine::Node* scroll = page->getChildByName("mShopScrollView");
    // The cast is unchecked, so the node named mShopScrollView must be a ScrollView.
    engine::Node* content = scroll ? static_cast<engine::ScrollView*>(scroll)->getContainer() : nullptr;
    // The cells of a section are "<prefix>Item<k>", in the order of its list.
    const struct {
        int kind;
        // Points at the page's own list without copying it, so the table is valid only while the
        // page exists.
        const std::vector<ShopItem>* items;
        // Start of the node names: "song" gives "songItem0" for a cell and "songCheckAllBtn" for
        // the full-list button.
        const char* prefix;
    } sections[] = {{kRewardSong, &page->songList(), "song"},
                    {kRewardHeroSkin, &page->heroList(), "bf"},
                    {kRewardPartnerSkin, &page->gfList(), "gf"},
                    {kRewardNoteSkin, &page->noteList(), "note"}};
    for (const auto& section : sections) {
        // The number of cells looked at per section. With 7 songs the heading says 7 but only
        // items 0 to 3 are listed; the others are reached through the full list.
        const size_t shown = section.kind == kRewardSong ? 4 : 3;
        const std::string prefix = section.prefix;
        engine::Node* all = content ? content->getChildByName(prefix + "CheckAllBtn") : nullptr;
        std::printf("shop section %s (%zu on the list):\n", kindWord(section.kind), section.items->size());
        if (all) std::printf("  full list %s\n", tapPoint(all->getName(), all).c_str());
        for (size_t i = 0; i < section.items->size() && i < shown; ++i) {
            // The cell number is the item's index in the list. If the cell is not there, the item
            // is still printed, without a button.
            engine::Node* cell = content ? content->getChildByName(prefix + "Item" + std::to_string(i)) : nullptr;
            std::printf("  %s%s\n", itemLine((*section.items)[i]).c_str(), buttonOf(cell, "buy").c_str());
        }
    }
    for (int i = 0; i < 3; ++i) {
        const std::string cell = "moneyItem" + std::to_string(i);
        const std::string price = labelText(content, {cell.c_str(), "moneyBtn", "moneyUseNum"});
        // An empty price means this pack is not on the page. It also covers a null content,
        // because labelText then returns an empty text, so content can be used inside the block.
        if (!price.empty()) {
            std::printf("coin pack %d: %s coins for %s diamonds%s\n", i,
                        labelText(content, {cell.c_str(), "moneyBg", "moneyTagNum"}).c_str(), price.c_str(),
                        buttonOf(content->getChildByName(cell), "buy").c_str());
        }
    }
    // The claim button sits inside the gemItem0 cell; if either is missing, the free diamonds line
    // is left out.
    auto* gemButton = content ? dynamic_cast<MySprite*>(content->getChildByName("gemItem0")) : nullptr;
    engine::Node* button = gemButton ? gemButton->getChildByName("gemBtn") : nullptr;
    if (button) {
        engine::Node* text = button->getChildByName("gemUseNum");
        // The order of the tests decides the state: a fully transparent button is waiting and its
        // label holds the remaining time; otherwise a visible label is printed as it is; with the
        // label hidden or absent, the claim is shown as "video".
        const std::string state = !button->getOpacity() ? "waiting " + labelText(button, {"gemUseNum"})
                                  : text && text->isVisible() ? labelText(button, {"gemUseNum"})
                                                              : std::string("video");
        std::printf("free diamonds: %s%s\n", state.c_str(), buttonOf(gemButton, "claim").c_str());
    }
    std::printf("discount ends in: %s\n", labelText(content, {"songDisCountTitle2"}).c_str());
    printEquipped();
}

void printWardrobe() {
    auto* home = running();
    auto* page = home ? dynamic_cast<ClothingDialog*>(home->getChildByName(ClothingDialog::kNodeName)) : nullptr;
    // Every grid and the skin panel are looked up on this layer, so a page without it is reported
    // like a missing page.
    engine::Node* layer = page ? page->getChildByName("mShopLayer") : nullptr;
    if (!layer) {
        std::printf("wardrobe: no page\n");
        return;
    }
    for (int kind : {kRewardHeroSkin, kRewardPartnerSkin, kRewardNoteSkin}) {
        // Supplies the names of the grid and of the in-use marker for this kind. The result is
        // used without a test, so all three kinds in the loop need an entry.
        const WardrobeKind* k = wardrobeKind(kind);
        auto* scroll = dynamic_cast<engine::ScrollView*>(layer->getChildByName(k->scroll));
        if (!scroll) continue;
        std::printf("wardrobe grid %s:\n", kindWord(kind));
        for (engine::Node* cell : scroll->getContainer()->getChildren()) {
            // Skin cells carry the skin's id as their tag. The cell without a tag is the shortcut
            // to more skins, so it has to be handled before the tag is used as an id.
            if (cell->getTag() == engine::Node::INVALID_TAG) {
                std::printf("  Get More Skins\n");
                continue;
            }
            const ShopItem skin = ShopItem::byId(kind, cell->getTag());
            // The marker may exist but be hidden, so it is its visibility that tells the skin in
            // use.
            engine::Node* marker = cell->getChildByName(k->marker);
            std::printf("  %s%s, select %s\n", itemLine(skin).c_str(), marker && marker->isVisible() ? ", in use" : "",
                        tapPoint("cell", cell).c_str());
        }
    }
    if (engine::Node* panel = layer->getChildByName("mFuncButtonNode")) {
        std::printf("skin panel:");
        for (engine::Node* child : panel->getChildren()) {
            // Children without a name cannot be identified in the output, so they are passed over.
            if (child->getName().empty()) continue;
            // Visible sprites are printed with a tap point; the other named children appear by
            // name alone.
            const bool button = dynamic_cast<MySprite*>(child) && child->isVisible();
            std::printf(" %s", (button ? tapPoint(child->getName(), child) : child->getName()).c_str());
            // The caption is a child named mText; a child without one simply gets no quoted text.
            const std::string text = labelText(child, {"mText"});
            if (!text.empty()) std::printf(" \"%s\"", text.c_str());
        }
        std::printf("\n");
    }
    printEquipped();
}

}  // namespace

HOST_SCENE(HostScene{
    "shop",
    "the shop page on the home scene (--shop-page, --shop-target, --diamonds, --coins)",
    {{"shop-page", true, "--shop-page N  1 shows the top, 2 glides to the diamond section", kWholeNumber, 1, 2},
     {"shop-target", true, "--shop-target K  the section whose full list opens (2, 3, 4, 5)", kWholeNumber, 2, 5},
     {"diamonds", true, "--diamonds N  the diamond balance to start from", kWholeNumber, 0},
     {"coins", true, "--coins N  the coin balance to start from", kWholeNumber, 0},
     {"review", false, "--review  keep review mode (only the coin and diamond sections)"},
     hostDragOption()},
    [](const HostOptions& options) {
        // Set before the home scene and the page are created, and only when the option is given,
        // so otherwise the target in the game data stays as it is.
        if (options.has("shop-target")) gd()->shopTarget = options.number("shop-target", -1);
        return openHome(options) != nullptr;
    },
    [](const HostOptions& options) {
        addPageWhenHomeRuns(ShopDialog::kNodeName, [&options](HomeScene* home) {
            ShopDialog* page = ShopDialog::create();
            // Adding the child under this name is what stops addPageWhenHomeRuns from creating a
            // second page on the next frame.
            home->addChild(page, 1, ShopDialog::kNodeName);
            page->initView(options.number("shop-page", 1));
        });
        // Runs after the page is added, so a list that initView opens is already reported in this
        // frame.
        printChanges();
    },
    [](const HostOptions&) { printShop(); }});

HOST_SCENE(HostScene{
    "shop-list",
    "the full list of one shop section on the home scene (--list-kind, --diamonds)",
    {{"list-kind", true, "--list-kind K  2 hero, 3 songs, 4 note, 5 partner skins", kWholeNumber, 2, 5},
     {"diamonds", true, "--diamonds N  the diamond balance to start from", kWholeNumber, 0},
     hostDragOption()},
    [](const HostOptions& options) { return openHome(options) != nullptr; },
    [](const HostOptions& options) {
        addPageWhenHomeRuns(ShopDetailDialog::kNodeName, [&options](HomeScene* home) {
            ShopDetailDialog* list = ShopDetailDialog::create();
            // The list is a direct child of the home scene, where printChanges and the report
            // below look for it.
            home->addChild(list, ShopDetailDialog::kZOrder, ShopDetailDialog::kNodeName);
            list->initView(options.number("list-kind", kRewardSong));
        });
        printChanges();
    },
    [](const HostOptions&) {
        auto* list = running() ? dynamic_cast<ShopDetailDialog*>(running()->getChildByName(ShopDetailDialog::kNodeName))
                               : nullptr;
        // If the list was closed before the end, the report prints nothing.
        if (!list) return;
        std::printf("full list of %s, %s:\n", kindWord(list->getKind()),
                    list->getSortMode() == ShopDetailDialog::kSortPrice ? "by price" : "by default");
        // The cells are "songItem<k>" for songs and "bfItem<k>" for skins, in the order of the list.
        auto* scroll = dynamic_cast<engine::ScrollView*>(list->getChildByName("mShopDetailLayer")
                                                             ? list->getChildByName("mShopDetailLayer")->getChildByName("mShopScrollView")
                                                             : nullptr);
        engine::Node* content = scroll ? scroll->getContainer() : nullptr;
        // The three skin kinds share one prefix here, unlike on the shop page, so a list of note
        // skins also has cells "bfItem0", "bfItem1" and so on.
        const std::string prefix = list->getKind() == kRewardSong ? "songItem" : "bfItem";
        int k = 0;
        for (const ShopItem& item : list->listOf(list->getKind())) {
            // k moves on once per item, which keeps the cell number in step with the list. Without
            // content it is not needed and stays at 0.
            engine::Node* cell = content ? content->getChildByName(prefix + std::to_string(k++)) : nullptr;
            std::printf("  %s%s\n", itemLine(item).c_str(), buttonOf(cell, "buy").c_str());
        }
    }});

HOST_SCENE(HostScene{
    "wardrobe",
    "the wardrobe page on the home scene (--wardrobe-tab, --diamonds, --coins)",
    {hostWords("wardrobe-tab", "--wardrobe-tab T  hero, GF or note", {"hero", "GF", "note"}),
     {"diamonds", true, "--diamonds N  the diamond balance to start from", kWholeNumber, 0},
     {"coins", true, "--coins N  the coin balance to start from", kWholeNumber, 0},
     hostDragOption()},
    [](const HostOptions& options) { return openHome(options) != nullptr; },
    [](const HostOptions& options) {
        addPageWhenHomeRuns(ClothingDialog::kNodeName, [&options](HomeScene* home) {
            ClothingDialog* page = ClothingDialog::create();
            home->addChild(page, 1, ClothingDialog::kNodeName);
            page->initView();
            // The tab is switched through the page's own handler once initView has built the page;
            // without the option the page stays on the tab it opens with.
            if (options.has("wardrobe-tab")) page->onShopBtn(options.value("wardrobe-tab"));
        });
        printChanges();
    },
    [](const HostOptions&) { printWardrobe(); }});

HOST_SCENE(HostScene{
    "reward",
    "the reward pop-up on the home scene (--reward-id, --reward-code, --popup-mode)",
    {{"reward-id", true, "--reward-id N  the item's id or the amount", kWholeNumber, 0},
     {"reward-code", true, "--reward-code C  0 coins ... 7 banner", kWholeNumber, kRewardCoins, kRewardBanner},
     {"popup-mode", true, "--popup-mode M  1 shop purchase, 2 reward, 3 diamond gift", kWholeNumber, 1, 3}},
    [](const HostOptions& options) { return openHome(options) != nullptr; },
    [](const HostOptions& options) {
        // Static, so it keeps its value between frames: the pop-up is shown once, and closing it
        // does not bring it back, unlike the pages added by addPageWhenHomeRuns.
        static bool opened = false;
        if (!opened && dynamic_cast<HomeScene*>(running())) {
            opened = true;
            // With no options given this shows 50 diamonds as a diamond gift.
            ShopRewardDialog::show(options.number("reward-id", 50), options.number("reward-code", kRewardDiamonds),
                                   options.number("popup-mode", ShopRewardDialog::kModeDiamondGift));
        }
        printChanges();
    },
    [](const HostOptions&) { printEquipped(); }});

HOST_SCENE(HostScene{
    "diamond-tip",
    "the not-enough-diamonds pop-up on the home scene (--popup-mode)",
    {{"popup-mode", true, "--popup-mode M  1 shop, 2 results song list, 3 home pages", kWholeNumber, 1, 3}},
    [](const HostOptions& options) { return openHome(options) != nullptr; },
    [](const HostOptions& options) {
        // The same one-time opening as in the reward scene, with a flag of its own.
        static bool opened = false;
        if (!opened && dynamic_cast<HomeScene*>(running())) {
            opened = true;
            ShopDiamondTipDialog::show(options.number("popup-mode", ShopDiamondTipDialog::kModeHomePages));
        }
        printChanges();
    },
    [](const HostOptions&) {
        // Read at the end, so it shows whether the flag for going to the shop is set after the
        // pop-up was used.
        std::printf("go-to-shop flag: %s\n", gd()->getCurGotoShop() ? "set" : "clear");
    }});
