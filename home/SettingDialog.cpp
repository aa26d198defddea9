#include "home/SettingDialog.h"

#include <utility>

void SettingDialog::initView(std::string from) { m_from = std::move(from); }
