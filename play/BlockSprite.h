#pragma once
// One note on the play scene: a chart row's fields placed on the song clock, a head picture
// and, for a hold note, a tail of segments above it. The sprite itself has no picture; the
// head ("spPng"), the segments and the tail end are its children.
#include <string>
#include <vector>

#include "engine/Sprite.h"

class BlockSprite : public engine::Sprite {
public:
    // Null when allocation or initialisation fails.
    static BlockSprite* create();

    // Builds or re-skins the head and builds the tail. Each format takes a picture number
    // (0 head, 1 segment, 2 tail end) and the note skin.
    void setPng(const std::string& headFormat, const std::string& tailFormat);

    void onExit() override;

    virtual int getBlockIndex() const { return BlockIndex; }
    virtual void setBlockIndex(int v) { BlockIndex = v; }
    virtual float getBlockTime() const { return BlockTime; }
    virtual void setBlockTime(float v) { BlockTime = v; }
    virtual float getBlockSpeed() const { return BlockSpeed; }
    virtual void setBlockSpeed(float v) { BlockSpeed = v; }
    virtual int getBlockTrack() const { return BlockTrack; }
    virtual void setBlockTrack(int v) { BlockTrack = v; }
    virtual int getBlockMusthit() const { return BlockMusthit; }
    virtual void setBlockMusthit(int v) { BlockMusthit = v; }
    virtual int getBlockCamera() const { return BlockCamera; }
    virtual void setBlockCamera(int v) { BlockCamera = v; }
    virtual int getBlockLength() const { return BlockLength; }
    virtual void setBlockLength(int v) { BlockLength = v; }
    virtual float getBlockBpm() const { return BlockBpm; }
    virtual void setBlockBpm(float v) { BlockBpm = v; }
    virtual int getBlockMovie() const { return BlockMovie; }
    virtual void setBlockMovie(int v) { BlockMovie = v; }
    virtual int getBlockShake() const { return BlockShake; }
    virtual void setBlockShake(int v) { BlockShake = v; }
    virtual int getBlockScene() const { return BlockScene; }
    virtual void setBlockScene(int v) { BlockScene = v; }
    virtual float getBlockCameraSc() const { return BlockCameraSc; }
    virtual void setBlockCameraSc(float v) { BlockCameraSc = v; }
    virtual bool getIsRivalBlock() const { return IsRivalBlock; }
    virtual void setIsRivalBlock(bool v) { IsRivalBlock = v; }
    virtual int getBlockGuideType() const { return BlockGuideType; }
    virtual void setBlockGuideType(int v) { BlockGuideType = v; }
    virtual std::vector<float> getTimeAttribute() const { return tailTimes; }
    virtual void setTimeAttribute(std::vector<float> v) { tailTimes = std::move(v); }
    virtual bool getIsRemoveSpPng() const { return IsRemoveSpPng; }
    virtual void setIsRemoveSpPng(bool v) { IsRemoveSpPng = v; }

    // Marks the head consumed and removes its picture.
    void onRemoveSpPng();
    // Drops tail entry i (its time and its picture).
    void onRemoveBlockLengthSp(int i);
    // Drops, in one pass, every tail entry whose time plus lateness the clock has reached, with
    // its picture, as one onRemoveBlockLengthSp call for each would; returns how many went.
    size_t onRemoveDueBlockLengthSp(double clock, float lateness);

    int BlockIndex = 0;
    // Song-clock time at which the head reaches the hit line.
    float BlockTime = 0.0f;
    // Points per second.
    float BlockSpeed = 0.0f;
    int BlockTrack = 0;
    // 0 for a player note; otherwise the character that sings it.
    int BlockMusthit = 0;
    int BlockCamera = -1;
    // Hold-tail segments; 0 for a tap note.
    int BlockLength = 0;
    float BlockBpm = 0.0f;
    int BlockMovie = -1;
    int BlockShake = -1;
    int BlockScene = -1;
    float BlockCameraSc = 0.0f;
    // Hidden by the setting that hides the opponent's notes.
    bool IsRivalBlock = false;
    int BlockGuideType = 0;
    // Song-clock time at which each segment, and last the tail end, reaches the hit line.
    std::vector<float> tailTimes;
    // The segments and the tail end, in the order of tailTimes; children of this note.
    std::vector<engine::Sprite*> tailSprites;
    std::vector<int> BlockSingers;
    bool IsRemoveSpPng = false;

protected:
    BlockSprite() = default;
    ~BlockSprite() override = default;
};
