#pragma once
// A picture on screen: a texture, or a frame of a sprite sheet. Its content size is the frame's
// original (untrimmed) size or the whole texture's size; its anchor starts at the middle.
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, size 0 x 0.
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& filename);
    // Null when the cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);

    // Shows the frame; its original size becomes the content size. Null or an unknown name
    // leaves the sprite as it is (with a log line).
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown: the one given, or a whole-texture frame for file and texture sprites.
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _frame.get(); }

    // Shows the whole texture; its size becomes the content size. A picture that cannot be
    // loaded leaves the sprite as it is (with a log line).
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture.get(); }
    // The part of the texture shown.
    const Rect& getTextureRect() const { return _textureRect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // The frame name or file name the sprite shows ("" for an empty sprite).
    const std::string& getResourceName() const { return _resourceName; }
    bool isFromSpriteFrame() const { return _fromFrameName; }

    // "frame <name>" or "file <name>".
    std::string describe() const override;

    // Public so game classes can derive and build through their own create.
    Sprite();
    ~Sprite() override;

protected:
    friend class Animate;  // puts back the original frame's name with the frame

    RefPtr<SpriteFrame> _frame;
    RefPtr<Texture2D> _texture;
    Rect _textureRect;
    bool _rectRotated = false;
    std::string _resourceName;
    bool _fromFrameName = false;
};

}  // namespace engine
