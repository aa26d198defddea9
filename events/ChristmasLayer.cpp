#include "events/ChristmasLayer.h"

void ChristmasLayer::initView() { m_pageBuilt = true; }

void ChristmasLayer::onChristmasDialog(bool fromPage) { m_promotion = !fromPage; }
