#pragma once

#include <QPixmap>

// The maker's word mark for the About window's footer, drawn once.
[[nodiscard]] QPixmap companyLogo();
