#include "home/MoneyDialog.h"

#include <new>
#include <utility>

MoneyDialog* MoneyDialog::create() {
    MoneyDialog* dialog = new (std::nothrow) MoneyDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void MoneyDialog::initView(std::string from) { m_from = std::move(from); }
