#pragma once
// The main window creat: the character sheet as controls. A thin view over
// kel::Sheet: it mirrors every write of the model into its widget at once and
// turns widget events into calls of the rules.

#include "sheetdocument.h"

#include <QMainWindow>
#include <memory>

class FicheMenu;

namespace kel {
class Catalogue;
class Modcreat;
class Sheet;
}

class Creat : public QMainWindow {
    Q_OBJECT
public:
    // Runs the window's Load: "110" into pointsdispo.
    explicit Creat(const kel::Catalogue &catalogue, QWidget *parent = nullptr);
    ~Creat() override;

    kel::Modcreat &modcreat();
    kel::Sheet &sheet();

    // The sheet as it stands, headed with the captions shown now: what the
    // "Fiche" menu prints, exports and copies.
    kel::SheetDocument fiche() const;
    FicheMenu &ficheMenu();

    // Renews what follows the captions the window shows now: the accessible
    // names of the controls without a caption of their own, and the Alt keys
    // of the menu bar. Run after the catalogue texts are applied.
    void followCaptions();

signals:
    // The window is being closed in any way: the program ends.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The focus is on opt1 the first time the window is shown.
    void showEvent(QShowEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
