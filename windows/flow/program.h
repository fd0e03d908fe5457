// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program flow: owns the three top-level windows (each exists at most
// once and is created the first time something touches it), runs the
// start-up sequence, applies the catalogue texts, handles the language menu
// and the about item, and ends the program when the main window closes.

#include "texts/catalogue.h"
#include "texts/langue.h"
#include "windows/main/buildcreat.h"

#include <QObject>
#include <QPointer>
#include <memory>

class About;
class Creat;
class FileMenu;
class QWidget;
class Start;
class ToolkitTexts;

class Program : public QObject {
    Q_OBJECT
public:
    // `folder` holds mess.txt and the default lang.ini: the program's own
    // folder. A user's own lang.ini, where there is one, takes the default's
    // place (kel::Catalogue).
    explicit Program(const QString &folder, QObject *parent = nullptr);
    // The catalogue and the default lang.ini where `files` puts them.
    explicit Program(const kel::ProgramFiles &files, QObject *parent = nullptr);
    ~Program() override;

    const kel::Catalogue &catalogue() const { return m_catalogue; }

    // Creates the splash, runs what follows its creation (the language
    // step, then the texts) and shows it above the main window.
    void demarre();

    // The main window, created (with "110" in its points) on first touch.
    Creat *creat();
    // The windows as they are now, without creating any: null when not
    // created yet or closed.
    Creat *existingCreat() const { return m_creat; }
    Start *start() const;
    About *about() const;
    // The file items of the main window: made with it.
    FileMenu *fileMenu() const { return m_fileMenu; }

    // Puts the catalogue texts on the splash title and the main window, and
    // shows the main window.
    void charge_textes();

    // A language item (1 French, 2 English, 3 German) was triggered, after
    // the item's group has moved the check mark.
    void choisit_langue(int langue);

    // The about item was triggered.
    void montre_about();

    // Opens the character file at `path` once start-up is done, as
    // "Ouvrir…" opens it: a file refused gives its box over the opening sheet.
    void ouvre_apres_demarrage(const QString &path);

signals:
    // The main window has just been created, its points at "110".
    void creatCreated(Creat *creat);

private:
    void etape_langue();
    void clic_image1();
    void termine();
    void marque_langue(int langue);

    kel::Catalogue m_catalogue;
    // The main window with its character and warning box: made on first
    // touch, kept as long as the program runs.
    BuiltCreat m_main;
    Creat *m_creat = nullptr;   // m_main's window, once made
    FileMenu *m_fileMenu = nullptr;  // owned by m_creat
    QPointer<Start> m_start;    // destroyed by its close button
    QPointer<About> m_about;    // destroyed by its close button
    ToolkitTexts *m_toolkitTexts;  // owned
    // The blink toggle of the about window: kept for the whole run.
    qint16 m_clignote = 0;
    // The language whose item carries the mark, as set by the language step
    // or by the last choice that was saved.
    int m_langueMarquee = kel::Francais;
    bool m_creatShown = false;
    bool m_ended = false;
};
