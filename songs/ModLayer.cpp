#include "songs/ModLayer.h"

void ModLayer::initView() { m_built = true; }
