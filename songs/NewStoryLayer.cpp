#include "songs/NewStoryLayer.h"

void NewStoryLayer::initView() { m_built = true; }

void NewStoryLayer::scrollToAim() { ++m_scrolls; }
