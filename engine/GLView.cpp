/*
 * Keeps a frame size and a design size and derives from them the scale in frame pixels per design
 * point. Changing either size ends in updateScale, so the stored scales follow both, and the two
 * setters may be called in either order. The context attributes are shared by all views.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {
namespace {
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    auto* view = new (std::nothrow) GLView();
    if (!view) return nullptr;
    view->_viewName = viewName;
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* view = create(viewName);
    if (view) view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    // Without a policy the design size follows the frame, which makes both scales 1.
    if (_policy == ResolutionPolicy::UNKNOWN) _designSize = _frameSize;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Rejected sizes leave the previous size and policy in force.
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

void GLView::updateScale() {
    // Avoids dividing by zero while no usable size is known.
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) {
        _scaleX = _scaleY = 1.0f;
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // Frame 1920x1080 with design 960x640 gives 2 and 1.6875: SHOW_ALL takes 1.6875 so everything
    // fits, NO_BORDER takes 2 so the frame is filled.
    switch (_policy) {
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            break;
        default:
            break;
    }
}

Size GLView::getVisibleSize() const {
    // Only show-all is used; its visible area is the whole design area.
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const { return Vec2::ZERO; }

}  // namespace engine
