// The rename dialog's text: the stored name it starts from, then typed or pasted pieces and
// deletions, then the pay and video paths. Whatever the bytes, the store never holds a name
// that is not valid UTF-8, and nothing is charged for a name that was not stored.
// Input: pieces separated by 0x01; the first is the stored name; a piece starting with 0x02
// deletes (its length) characters; 0x03 alone pays, 0x04 alone earns the video.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"
#include "profile/InputDialog.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "stats/InformationManager.h"

namespace {

const char kSeparator = '\x01';
const char kErase = '\x02';
const char kPay = '\x03';
const char kVideo = '\x04';
const int kCoins = 1000;

std::vector<std::string> pieces(const std::string& input) {
    std::vector<std::string> out(1);
    for (char c : input) {
        if (c == kSeparator) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    const std::vector<std::string> input = pieces(fuzz::text(data, size));
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("mGameName", input[0]);
    InformationManager::resetForTests();
    InformationManager::getInstance()->init();
    GameData::getInstance()->setCurMoney(kCoins);

    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(engine::Scene::create());
    director->applyPendingSceneChange();
    InputDialog* dialog = InputDialog::create();
    dialog->retain();
    director->getRunningScene()->addChild(dialog);
    dialog->setAttachWithIME(true);
    engine::TextField* field = dialog->getTextField();
    for (size_t i = 1; i < input.size() && field; ++i) {
        const std::string& piece = input[i];
        if (piece.size() == 1 && piece[0] == kPay) {
            dialog->onPayBtn();
        } else if (piece.size() == 1 && piece[0] == kVideo) {
            dialog->onVideoBtn();
            GameData::getInstance()->setVideoCallbackNum(3, false);
            dialog->updateVideoCallback(0.5f);
        } else if (!piece.empty() && piece[0] == kErase) {
            for (size_t k = 0; k < piece.size(); ++k) field->deleteBackward();
        } else {
            const bool wasValid = isValidUtf8(field->getString());
            const size_t before = codePointCount(field->getString());
            field->insertText(piece);
            if (wasValid) check(isValidUtf8(field->getString()));
            // Typing never makes a name longer than the limit; a longer stored name can only
            // be shortened.
            const size_t after = codePointCount(field->getString());
            check(after <= static_cast<size_t>(InputDialog::kMaxNameLength) || after <= before);
        }
        const std::string stored = store->getStringForKey("mGameName", "");
        check(stored == input[0] || isValidUtf8(stored));
        // Coins go only for a name that could be stored.
        check(GameData::getInstance()->getCurMoney() == kCoins || isValidUtf8(stored));
    }
    dialog->removeFromParent();
    dialog->release();
    GameData::getInstance()->removeVideoMc();
    InformationManager::resetForTests();
    fuzz::endInput();
    return 0;
}
