#include "profile/UserDialog.h"

void UserDialog::initView() { m_built = true; }
