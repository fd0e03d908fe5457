// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the rules show a refusal: catalogue message n in the warning
// box. The real box (windows/shared/warningbox.h) is made with the main
// window and its character (buildCreat); rule tests record the numbers
// instead.

namespace kel {

class Warner {
public:
    virtual ~Warner() = default;
    // Shows warning n and returns once the player has closed it.
    virtual void showWarning(int n) = 0;
};

} // namespace kel
