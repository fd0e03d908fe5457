#pragma once
// The real warning box of the rules: catalogue message n in a modal message
// box with the warning icon, one OK button and an empty title, parented to
// the main window so that it blocks exactly that window.

#include "warner.h"

class QWidget;

namespace kel {
class Catalogue;
}

class WarningBox : public kel::Warner {
public:
    WarningBox(const kel::Catalogue &catalogue, QWidget *parent);

    // Returns once the player has closed the box.
    void avertit(int n) override;

private:
    const kel::Catalogue &m_catalogue;
    QWidget *m_parent;
};
