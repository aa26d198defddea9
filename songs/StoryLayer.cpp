#include "songs/StoryLayer.h"

void StoryLayer::initView() { m_built = true; }
