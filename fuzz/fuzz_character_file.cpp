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
//   refusal never comes with a character;
// - the scan of the bytes is no looser than the JSON classes: a text it
//   passes whole, they read without an error (when it is an object or an
//   array, the only texts they take).

#include "rules/characterfile.h"
#include "rules/jsonscan.h"

#include <QJsonDocument>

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
    // Limits far past any the reader uses, so that every text is looked at.
    if (bytes.isValidUtf8()) {
        const kel::JsonScan scan = kel::scanJson(bytes, {64, 1 << 20, 1 << 20, 1 << 20, 1 << 20});
        const QByteArrayView start = bytes.trimmed();
        if (scan.form == kel::JsonScan::Fault::None && scan.value == kel::JsonScan::Fault::None
            && (start.startsWith('{') || start.startsWith('['))) {
            QJsonParseError error{};
            QJsonDocument::fromJson(bytes.toByteArray(), &error);
            if (error.error != QJsonParseError::NoError)
                fail("the scan passed a text the JSON classes refuse");
        }
    }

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
