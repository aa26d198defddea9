#pragma once
// The loading overlay of the play scene: it loads the song's pictures into the texture cache
// in the background behind a progress bar, then runs its finish callback once and removes
// itself. It takes every tap while it is shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Texture2D;
}

class LoadingDialog : public engine::Layer {
public:
    using FinishCallback = std::function<void(engine::Ref*)>;

    // The bar's value before the first picture arrives; the pictures fill the other half.
    static constexpr int kBasePercent = 50;
    static constexpr float kLoadDelay = 0.016f;
    // The bar stops short of full: the overlay is gone by the time it would show 100.
    static constexpr float kShownPercentCap = 99.0f;

    LoadingDialog() = default;
    ~LoadingDialog() override;
    // Constructed and initialised; null when that fails.
    static LoadingDialog* create();

    void onEnter() override;
    void onExit() override;
    bool init() override;
    virtual int32_t getHadLoadTextureNum() const { return hadLoadTextureNum; }
    virtual void setHadLoadTextureNum(int32_t count) { hadLoadTextureNum = count; }

    void setFinishCallback(const FinishCallback& callback) { finishCallback = callback; }
    // Takes the pictures to load (replacing an earlier list); loading starts 0.016 s later.
    void addLoadingDlg(std::vector<std::string> paths);
    void loadGameRes();
    void loadGameRes_callBack(engine::Texture2D* texture);
    void setBar(float percent);
    void initView();

    bool getIsFinished() const { return isFinished; }

private:
    void finish();

    int32_t hadLoadTextureNum = 0;
    FinishCallback finishCallback;
    std::vector<std::string> pathList;
    int32_t basePercent = kBasePercent;
    // Off stage the overlay answers no completion: its opener may be gone.
    bool isWithdrawn = false;
    bool isFinished = false;
};
