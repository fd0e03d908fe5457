// SPDX-License-Identifier: GPL-3.0-or-later
// Properties of opening a character file, for any bytes:
//
// - reading never crashes, hangs or leaks, whatever the bytes;
// - a file that is accepted describes a character the rules accept: built
//   again from what it says, it gives the same character;
// - an accepted file saves back to bytes that open to the same character,
//   and those bytes save back to themselves (the saved form is a fixed
//   point), so a character opened and saved again never drifts;
// - the only refusals of well-formed files are those of the rules, and a
//   refusal never comes with a character.

#include "rules/characterfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto opened = kel::openRecord(bytes);
    const auto *character = std::get_if<kel::Character::Snapshot>(&opened);
    if (!character)
        return 0;

    const kel::CharacterRecord fiche = kel::recordOf(*character);
    if (kel::checkTexts(fiche))
        fail("an accepted file holds a text no file may hold");
    const QByteArray saved = kel::writeRecord(fiche);
    const auto again = kel::openRecord(saved);
    const auto *back = std::get_if<kel::Character::Snapshot>(&again);
    if (!back)
        fail("the saved form of an accepted file is refused");
    if (!(*back == *character))
        fail("the saved form opens to another character");
    if (kel::writeRecord(kel::recordOf(*back)) != saved)
        fail("the saved form does not save back to itself");
    // What the file said is what was built.
    const auto read = kel::readRecord(bytes);
    const auto *said = std::get_if<kel::CharacterRecord>(&read);
    if (!said || !(*said == fiche))
        fail("the character built is not the one the file describes");
    return 0;
}
