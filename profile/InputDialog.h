#pragma once
// The rename dialog: the player types a new display name and pays 300 coins or watches a
// rewarded video for it. The name reaches the leaderboard, so the dialog counts, limits and
// moves its cursor in code points and never stores text that is not valid UTF-8.
#include <string>

#include "engine/Node.h"
#include "stats/InformationManager.h"

namespace engine {
class Event;
class TextField;
class Touch;
}  // namespace engine

class InputDialog : public engine::Node {
public:
    static constexpr int kRenamePrice = 300;
    // Code points a typed name may hold.
    static constexpr int kMaxNameLength = InformationManager::kMaxGameNameLength;
    static constexpr float kVideoPollSeconds = 0.5f;
    static constexpr const char* kVideoPollKey = "mInputAd";
    static constexpr const char* kNodeName = "mInputDialog";
    static constexpr const char* kBackdropName = "mBgLayer";
    static constexpr const char* kPanelName = "bg1";
    static constexpr const char* kInputBoxName = "mLabelDi";

    ENGINE_CREATE_FUNC(InputDialog)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the dialog; run once by onEnter.
    void initView();
    // True without a text field or with an empty text (a name of spaces is not empty).
    bool isNameNull() const;
    // Stores the typed name when it is not empty and valid, announces it, then closes.
    void onInput(engine::Ref* sender);
    void setAttachWithIME(bool attach);
    // The close button: closes once, without a sound.
    void onExitBtn(engine::Ref* sender);

    void onPayBtn();
    void onVideoBtn();
    void updateVideoCallback(float dt);

    engine::TextField* getTextField() const { return m_textField; }
    bool isKeyboardAttached() const { return m_attachWithIME; }

    // Whether the field takes text typed at the cursor: valid UTF-8 without control or
    // direction characters that keeps the name within kMaxNameLength code points.
    static bool acceptsInsertion(const std::string& current, const std::string& inserted);

protected:
    InputDialog() = default;
    ~InputDialog() override = default;

private:
    void buildPanel();
    void addPayButton(engine::Node* panel);
    void addVideoButton(engine::Node* panel);
    bool onInputBoxTouch(engine::Touch* touch, engine::Event* event);
    // Not empty, valid UTF-8 and not showing as nothing once cleaned; a refused name is logged.
    bool hasStorableName() const;
    // Stores the name in the field with price coins taken in the same transaction, and
    // announces it; nothing is stored or charged for a name the store refuses (empty, invalid,
    // showing as nothing). False when the store could not save it.
    [[nodiscard]] bool storeName(int price);
    void close();

    engine::TextField* m_textField = nullptr;
    bool m_attachWithIME = false;
    bool m_closed = false;
    bool m_built = false;
};
