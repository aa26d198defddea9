#include "songs/SongLayer.h"

void SongLayer::initView(bool isHome, float top, float bottom) {
    m_isHome = isHome;
    m_top = top;
    m_bottom = bottom;
}
