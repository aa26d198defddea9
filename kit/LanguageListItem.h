#pragma once
// One row of the language picker: the language's display name and a tick box that is ticked
// for the current language. A tap on the row chooses its language.
#include <string>

#include "engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class MySelfLabelTTF;

class LanguageListItem : public engine::Sprite {
public:
    static constexpr const char* kRowPicture = "mod/gst2_bg_2.png";
    static constexpr const char* kTickedPicture = "setting/sz_pic_3_2.png";
    static constexpr const char* kEmptyBoxPicture = "setting/sz_pic_3.png";
    static constexpr const char* kNameLabelName = "mDisplayNameLabel";
    static constexpr const char* kTickBoxName = "mTickBox";
    // A vertical move of more than this is a scroll of the list, not a tap.
    static constexpr float kTapSlop = 5.0f;

    // Null when the row picture cannot be loaded.
    static LanguageListItem* create(int type, const std::string& displayName);
    void initView();
    // Re-targets a reused row.
    void updateView(int type, const std::string& displayName);

    virtual int getLanguageType() const { return m_languageType; }
    virtual void setLanguageType(int type) { m_languageType = type; }
    virtual std::string getLanguageDisplayName() const { return m_displayName; }
    virtual void setLanguageDisplayName(const std::string& name) { m_displayName = name; }
    virtual bool getIsSelected() const { return m_isSelected; }
    virtual void setIsSelected(bool selected) { m_isSelected = selected; }

    engine::Sprite* getTickBox() const { return m_tickBox; }

    void onEnter() override;
    void onExit() override;

protected:
    LanguageListItem();
    ~LanguageListItem() override;

private:
    void onLanguageChanged(engine::Ref*);
    void layoutParts();
    const char* tickPicture() const;
    engine::Rect rowRect() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int m_languageType = 0;
    std::string m_displayName;
    bool m_isSelected = false;
    engine::Sprite* m_tickBox = nullptr;
    bool m_moved = false;
    engine::Vec2 m_touchBeginPoint;
    MySelfLabelTTF* m_nameLabel = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
};
