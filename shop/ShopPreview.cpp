/*
 * Hands both arguments unchanged to previewtoggle::toggle, which does the work.
 */
#include "shop/ShopPreview.h"

#include "startup/PreviewToggle.h"

namespace shoppreview {

void toggle(int songId, const std::function<void()>& refresh) { previewtoggle::toggle(songId, refresh); }

}  // namespace shoppreview
