// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal box of the program, a message box or a dialog (where a PDF
// goes, which printer), is run here. The player answers it; a test tells
// the boxes in advance what to answer by putting an Answerer in front, which
// is handed each box once the box is up: shown, modal and the active
// window, with everything the window system queued before it delivered. The
// box is real either way, with its modality and its hold on the focus.

class QDialog;

namespace modalbox {

class Answerer {
public:
    virtual ~Answerer() = default;
    // Closes the box as a player would (a button, a key), or leaves it up
    // for something else to end.
    virtual void answer(QDialog &box) = 0;
};

// Every box run from now on goes to `answerer`; nullptr leaves the boxes to
// the player. Returns the answerer in place before.
Answerer *setAnswerer(Answerer *answerer);

// Runs the box modally and returns what its exec() returns, once the box
// is closed.
int exec(QDialog &box);

} // namespace modalbox
