#include "home/SettingDialog.h"

#include <new>
#include <utility>

SettingDialog* SettingDialog::create() {
    SettingDialog* dialog = new (std::nothrow) SettingDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void SettingDialog::initView(std::string from) { m_from = std::move(from); }
