#include "sheet.h"

#include "numbers.h"

#include <iterator>
#include <utility>

namespace kel {

namespace {
// Controls whose enabled state can change, in the order they are stored.
const char *const restrictedNames[] = {"Label26", "Label27", "opt26", "opt27"};
} // namespace

std::span<const char *const> Sheet::restrictedControls()
{
    return restrictedNames;
}

Sheet::Sheet(QObject *parent) : QObject(parent) {}

int Sheet::rows(Field f)
{
    switch (f) {
    case Field::Vc:
    case Field::Mod:
    case Field::Vf:
        return 9;
    case Field::Qual:
    case Field::Cq:
        return 6;
    case Field::Def:
    case Field::Cd:
        return 5;
    case Field::PointsDispo:
        return 1;
    }
    return 0;
}

QString Sheet::name(Field f, int row)
{
    const auto numbered = [row](const char *prefix) {
        return QLatin1String(prefix) + QString::number(row);
    };
    switch (f) {
    case Field::Vc: return numbered("vc");
    case Field::Mod: return numbered("mod");
    case Field::Vf: return numbered("vf");
    case Field::Qual: return numbered("qual");
    case Field::Cq: return numbered("cq");
    case Field::Def: return numbered("def");
    case Field::Cd: return numbered("cd");
    case Field::PointsDispo: return QStringLiteral("pointsdispo");
    }
    return {};
}

QString *Sheet::slot(Field f, int row)
{
    return const_cast<QString *>(std::as_const(*this).slot(f, row));
}

const QString *Sheet::slot(Field f, int row) const
{
    if (row < 1 || row > rows(f))
        return nullptr;
    const std::size_t i = std::size_t(row - 1);
    switch (f) {
    case Field::Vc: return &m_vc[i];
    case Field::Mod: return &m_mod[i];
    case Field::Vf: return &m_vf[i];
    case Field::Qual: return &m_qual[i];
    case Field::Cq: return &m_cq[i];
    case Field::Def: return &m_def[i];
    case Field::Cd: return &m_cd[i];
    case Field::PointsDispo: return &m_points;
    }
    return nullptr;
}

QString Sheet::text(Field f, int row) const
{
    const QString *s = slot(f, row);
    return s ? *s : QString();
}

void Sheet::write(Field f, int row, const QString &text)
{
    QString *s = slot(f, row);
    // As with QLineEdit::setText: rewriting the same text changes nothing.
    if (!s || *s == text)
        return;
    *s = text;
    runWriteRules(f, row);
    emit textWritten(f, row, text);
}

void Sheet::runWriteRules(Field f, int row)
{
    if (f == Field::Vc) {
        // A filled value gets its final value from the calcule_points that
        // every writer of filled values runs; only emptying acts here.
        if (text(Field::Vc, row).isEmpty())
            write(Field::Vf, row, QString());
    } else if (f == Field::Mod) {
        const QString chosen = text(Field::Vc, row);
        write(Field::Vf, row,
              chosen.isEmpty() ? QString()
                               : ecrit_nombre(lit_nombre(chosen)
                                              + lit_nombre(text(Field::Mod, row))));
    }
}

bool Sheet::isSelected(int option) const
{
    return option != 0 && (option == m_culture || option == m_profession);
}

int Sheet::culture() const
{
    return m_culture;
}

int Sheet::profession() const
{
    return m_profession;
}

void Sheet::select(int option)
{
    int *group = nullptr;
    if (option >= firstCulture && option <= lastCulture)
        group = &m_culture;
    else if (option >= firstProfession && option <= lastProfession)
        group = &m_profession;
    if (!group || *group == option)
        return;
    const int previous = *group;
    *group = option;
    if (previous != 0)
        emit optionChanged(previous, false);
    emit optionChanged(option, true);
}

void Sheet::deselect(int option)
{
    int *group = option == m_culture ? &m_culture
               : option == m_profession ? &m_profession
                                        : nullptr;
    if (!group || option == 0)
        return;
    *group = 0;
    emit optionChanged(option, false);
}

int Sheet::restrictedIndex(const QString &control)
{
    for (int i = 0; i < int(std::size(restrictedNames)); ++i) {
        if (control == QLatin1String(restrictedNames[i]))
            return i;
    }
    return -1;
}

bool Sheet::isEnabled(const QString &control) const
{
    const int i = restrictedIndex(control);
    return i < 0 || m_restrictedEnabled[std::size_t(i)];
}

void Sheet::setEnabled(const QString &control, bool enabled)
{
    const int i = restrictedIndex(control);
    if (i < 0 || m_restrictedEnabled[std::size_t(i)] == enabled)
        return;
    m_restrictedEnabled[std::size_t(i)] = enabled;
    emit enabledChanged(control, enabled);
}

} // namespace kel
