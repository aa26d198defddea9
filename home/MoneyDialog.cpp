#include "home/MoneyDialog.h"

#include <utility>

void MoneyDialog::initView(std::string from) { m_from = std::move(from); }
