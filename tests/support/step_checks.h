// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks shared by the rule tests: a refused action shows exactly one
// warning, says it refused with that warning, and leaves the whole sheet as
// it was.

#include "rules/outcome.h"
#include "rules_fixture.h"

#include <QTest>

#define KEL_EXPECT_REFUSED(character, action, expected)                             \
    do {                                                                            \
        const QStringList before_ = (character).state();                            \
        const qsizetype count_ = (character).warner.warnings.size();                \
        const kel::Outcome outcome_ = action;                                       \
        QCOMPARE((character).warner.warnings.size(), count_ + 1);                   \
        QCOMPARE((character).warner.warnings.last().number, expected);              \
        QCOMPARE(outcome_.warning(), expected);                                     \
        QVERIFY(outcome_.isRefused());                                              \
        QCOMPARE((character).state(), before_);                                     \
    } while (false)
