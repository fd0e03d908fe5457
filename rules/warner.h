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

// Shows nothing; keeps the first warning a rule would have shown, for a
// character built where no player sees it (a file opened, the new sheet).
class SilentWarner : public Warner {
public:
    void showWarning(int n) override
    {
        if (first == 0)
            first = n;
    }
    int first = 0;
};

} // namespace kel
