#include "play/ScenarioDialog.h"

void ScenarioDialog::initView() { m_built = true; }

void ScenarioDialog::onFinish() {
    std::function<void()> finish = std::move(m_finishCallback);
    m_finishCallback = nullptr;
    retain();
    removeFromParent();
    if (finish) finish();
    release();
}
