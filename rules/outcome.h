// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a rule did with an action of the player: accepted it, or refused it
// with catalogue warning n. The rule has shown the warning through its
// Warner by the time it returns; the outcome tells the window what happened
// without it having to watch the box.

namespace kel {

class Outcome {
public:
    static constexpr Outcome accepted() { return Outcome(0); }
    static constexpr Outcome refused(int warning) { return Outcome(warning); }

    constexpr bool isAccepted() const { return m_warning == 0; }
    constexpr bool isRefused() const { return m_warning != 0; }
    // The number of the warning shown; 0 when the action was accepted.
    constexpr int warning() const { return m_warning; }

    friend constexpr bool operator==(Outcome, Outcome) = default;

private:
    explicit constexpr Outcome(int warning) : m_warning(warning) {}

    int m_warning;
};

} // namespace kel
