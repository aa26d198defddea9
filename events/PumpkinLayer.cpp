#include "events/PumpkinLayer.h"

void PumpkinLayer::initView() { m_built = true; }
