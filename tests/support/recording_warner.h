// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Warner for rule and window tests: instead of a box it records each
// warning with what the sheet showed while the box would have been up, so a
// test can tell what the player saw from what is left once the box is
// closed; `whileUp` can look at more at that moment, such as the window.

#include "rules/sheet.h"
#include "rules/warner.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kel::test {

struct RecordedWarning {
    int number = 0;
    QStringList vc, vf;  // rows 1 … 9
    QStringList qual, cq, def, cd;
    QString points;
    int culture = 0;
    int profession = 0;
};

inline QStringList textsOf(const Sheet &sheet, Sheet::Field f)
{
    QStringList texts;
    for (int row = 1; row <= Sheet::rows(f); ++row)
        texts << sheet.text(f, row);
    return texts;
}

class RecordingWarner : public Warner {
public:
    explicit RecordingWarner(const Sheet &sheet) : m_sheet(&sheet) {}
    // For a sheet that is made after its warner, as a window's is.
    RecordingWarner() = default;
    void watch(const Sheet &sheet) { m_sheet = &sheet; }

    std::function<void()> whileUp;

    void showWarning(int n) override
    {
        using F = Sheet::Field;
        RecordedWarning w;
        w.number = n;
        if (m_sheet) {
            w.vc = textsOf(*m_sheet, F::Vc);
            w.vf = textsOf(*m_sheet, F::Vf);
            w.qual = textsOf(*m_sheet, F::Qual);
            w.cq = textsOf(*m_sheet, F::Cq);
            w.def = textsOf(*m_sheet, F::Def);
            w.cd = textsOf(*m_sheet, F::Cd);
            w.points = m_sheet->text(F::PointsDispo);
            w.culture = m_sheet->culture();
            w.profession = m_sheet->profession();
        }
        warnings << w;
        if (whileUp)
            whileUp();
    }

    QList<int> numbers() const
    {
        QList<int> n;
        for (const RecordedWarning &w : warnings)
            n << w.number;
        return n;
    }
    void clear() { warnings.clear(); }

    QList<RecordedWarning> warnings;

private:
    const Sheet *m_sheet = nullptr;
};

} // namespace kel::test
