// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headings of the sheet document, read from the captions the main window
// shows at this moment: whatever language, fallback or text the catalogue
// put there is what the document is headed with.

#include "windows/main/creatlayout.h"
#include "rules/sheetdocument.h"

class CreatCaptions : public kel::SheetCaptions {
public:
    explicit CreatCaptions(const creatlayout::Controls &controls) : m_ui(controls) {}

    QString title() const override;
    QString heading(Heading heading) const override;
    QString attributeName(int row) const override;
    QString optionLabel(int option) const override;

private:
    const creatlayout::Controls &m_ui;
};
