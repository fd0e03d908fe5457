// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts_bench.h"
#include "timing.h"

#include "texts/catalogue.h"
#include "windows/main/creat.h"
#include "windows/edit/editmenu.h"
#include "windows/flow/program.h"
#include "stats.h"
#include "window_texts.h"
#include "texts/message_numbers.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <chrono>

namespace kelbench {

namespace {

// The floor: every caption of the table written by the window itself, with
// its text already at hand, between the same hide and show.
void applyKnownTexts(Creat *window, const std::vector<QString> &texts)
{
    window->hide();
    window->setWindowTitle(texts[1]);
    window->takeTexts([&texts](int message) { return texts[std::size_t(message)]; });
    window->show();
    window->raise();
    window->activateWindow();
}


} // namespace

std::vector<Figure> measureChargeTextes(const QString &folder, int runs)
{
    Program program(folder);
    Creat *window = program.creat();
    program.charge_textes();
    if (!QTest::qWaitForWindowExposed(window))
        return {};

    // Texts that differ from those on the window, so the floor writes as
    // much as the real application does when the language changes; by
    // message number, 1 being the splash title; the edit menu's come after
    // the table's.
    int last = EditMenu::lastMessage;
    for (const kel::test::WindowText &row : kel::test::textTable())
        last = std::max(last, row.message);
    std::vector<QString> texts(std::size_t(last) + 1);
    texts[1] = program.catalogue().lit_message(kel::message::splashTitle);
    for (const kel::test::WindowText &row : kel::test::textTable())
        texts[std::size_t(row.message)] = program.catalogue().lit_message(qint16(row.message));
    for (int n = EditMenu::firstMessage; n <= EditMenu::lastMessage; ++n)
        texts[std::size_t(n)] = program.catalogue().lit_message(qint16(n));

    std::vector<double> real, known;
    for (int r = 0; r < runs + 1; ++r) {
        settle();
        Clock::time_point t = Clock::now();
        program.charge_textes();
        const double realMs = msSince(t);
        settle();
        t = Clock::now();
        applyKnownTexts(window, texts);
        const double knownMs = msSince(t);
        if (r > 0) {
            real.push_back(realMs);
            known.push_back(knownMs);
        }
    }
    settle();

    Figure f = plainFigure(QStringLiteral("2b  charge_textes on creat"), median(real),
                           median(known), QStringLiteral("ms"));
    f.note = QStringLiteral("the program's own text application, window offscreen; baseline: the "
                            "same hide, caption writes and show with the texts already at hand");
    return {f};
}

} // namespace kelbench
