#pragma once
// The rating prompt, asked once per installation after a completed song: five stars lead to
// the store's rating page; fewer stars turn it into a short questionnaire whose ticked
// complaints go to analytics as one event. Showing it stores "mEvaluation", so it never comes
// back (until an account reset deletes the mark).
#include <functional>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class EvaluationDialog : public engine::Layer {
public:
    using FinishCallback = std::function<void(engine::Ref*)>;

    static constexpr int kZOrder = 9999;
    static constexpr int kFewStarsTag = 4;
    static constexpr int kFiveStarsTag = 5;
    // Complaint rows are tagged kFirstComplaintTag + row.
    static constexpr int kFirstComplaintTag = 666;
    static constexpr int kComplaintCount = 5;

    // The opener's rule, for the results scene: adds the prompt to scene at kZOrder when the
    // song just played was completed and the prompt was never shown. Returns the prompt or null.
    static EvaluationDialog* showIfDue(engine::Node* scene);

    // Made with new, init and autorelease by the opener.
    EvaluationDialog() = default;
    ~EvaluationDialog() override;

    virtual FinishCallback getFinishCallback() const { return m_finishCallback; }
    virtual void setFinishCallback(FinishCallback callback) { m_finishCallback = std::move(callback); }

    // Builds the rating view once, then enters the stage.
    void onEnter() override;
    void initView();

    void onEvaluationCallback(engine::Ref* sender);
    void onGooglePlayCallback(engine::Ref* sender);
    void onCreateQuestionnaire(engine::Ref* sender);
    void onClickChangeBtn(engine::Ref* sender);
    void onSubmitCallback(engine::Ref* sender);
    void onQuitCallback(engine::Ref* sender);

    int getTickedCount() const { return m_ticked; }

private:
    // A panel at the window's centre raised by raise, popping in, with its close button.
    engine::Sprite* addPanel(const char* name, float raise);

    FinishCallback m_finishCallback;
    int m_ticked = 0;
    bool m_closed = false;
    bool m_built = false;
};
