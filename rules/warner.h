// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the rules show a refusal: catalogue message n in the warning
// box. The window owns the real box; rule tests record the numbers instead.

namespace kel {

class Warner {
public:
    virtual ~Warner() = default;
    // Shows warning n and returns once the player has closed it.
    virtual void avertit(int n) = 0;
};

} // namespace kel
