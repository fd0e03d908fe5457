#include "texts_bench.h"
#include "timing.h"

#include "captions.h"
#include "catalogue.h"
#include "creat.h"
#include "program.h"
#include "stats.h"
#include "texttable.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>

namespace kelbench {

namespace {

// The floor: every caption of the table written with a text already at hand,
// found by name the same way, between the same hide and show.
void applyKnownTexts(QWidget *window, const std::vector<QString> &texts)
{
    window->hide();
    window->setWindowTitle(texts.front());
    size_t i = 1;
    const kel::Captions captions(window);
    for (const kel::WindowText &row : kel::textTable())
        captions.set(row.control, texts[i++]);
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
    // much as the real application does when the language changes.
    std::vector<QString> texts{program.catalogue().lit_message(1)};
    for (const kel::WindowText &row : kel::textTable())
        texts.push_back(program.catalogue().lit_message(qint16(row.message)));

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
