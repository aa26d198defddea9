#include "events/SevenSignInDialog.h"

void SevenSignInDialog::onEnter() {
    engine::Layer::onEnter();
    if (!m_built) initView();
}

void SevenSignInDialog::initView() { m_built = true; }

void SevenSignInDialog::onExitBtn() {
    // Taken out first: the callback may be the last owner of what it captured.
    std::function<void()> finish = std::move(m_finishCallback);
    m_finishCallback = nullptr;
    retain();
    removeFromParent();
    if (finish) finish();
    release();
}
