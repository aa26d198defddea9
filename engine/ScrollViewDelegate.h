#pragma once
// Told about a scroll view's offset changes.
namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset: a set, a drag step, and each frame of an
    // offset animation.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    // Zooming is not offered; kept so that delegates written against the usual interface
    // compile. Never called.
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

}  // namespace engine
