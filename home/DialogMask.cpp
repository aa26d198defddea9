/*
 * Supplies the home dialogs' shared opacity and z-order to xal_AddWindowMask; the predicate holds
 * dialog as a bare pointer.
 */
#include "home/DialogMask.h"

#include "engine/Scale9Sprite.h"
#include "kit/XalUtils.h"

namespace {

const int kMaskZOrder = 1000;
const uint8_t kMaskOpacity = 180;

}  // namespace

engine::Node* addDialogMask(engine::Node* dialog, const std::string& name) {
    if (!dialog) return nullptr;
    return xal_AddWindowMask(dialog, name, kMaskOpacity, kMaskZOrder, [dialog] { return dialog->isVisible(); });
}
