#include "profile/UserDisplayDialog.h"

bool UserDisplayDialog::init() { return engine::Layer::init(); }
