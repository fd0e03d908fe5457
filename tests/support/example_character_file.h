// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character file the README shows, in the program's own layout: the
// full character of full_character.h, named Ysolde, played by Camille, with
// notes on two lines.

#include <QByteArray>

namespace kel::test {

inline const QByteArray exampleCharacterFile =
    "{\n"
    "  \"format\": \"kelvandor-character\",\n"
    "  \"version\": 1,\n"
    "  \"culture\": 6,\n"
    "  \"profession\": 15,\n"
    "  \"values\": [13, 12, 12, 8, 8, 8, 8, 8, 7],\n"
    "  \"advantages\": [\n"
    "    {\"name\": \"Vision nocturne\", \"cost\": \"3\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"Ami fid\xC3\xA8le\", \"cost\": \"2\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"}\n"
    "  ],\n"
    "  \"disadvantages\": [\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"Peur du noir\", \"cost\": \"-4\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"},\n"
    "    {\"name\": \"\", \"cost\": \"\"}\n"
    "  ],\n"
    "  \"identity\": {\n"
    "    \"character\": \"Ysolde\",\n"
    "    \"player\": \"Camille\",\n"
    "    \"notes\": \"N\xC3\xA9" "e\\nau nord\"\n"
    "  }\n"
    "}\n";

} // namespace kel::test
