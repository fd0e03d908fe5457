#pragma once
// Checks shared by the rule tests: a refused action shows exactly one
// warning and leaves the whole sheet as it was.

#include "rules_fixture.h"

#include <QTest>

#define KEL_EXPECT_REFUSED(character, action, warning)                              \
    do {                                                                            \
        const QStringList before_ = (character).state();                            \
        const qsizetype count_ = (character).warner.warnings.size();                \
        action;                                                                     \
        QCOMPARE((character).warner.warnings.size(), count_ + 1);                   \
        QCOMPARE((character).warner.warnings.last().number, warning);               \
        QCOMPARE((character).state(), before_);                                     \
    } while (false)
