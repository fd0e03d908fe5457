// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/flow/program.h"

#include "windows/flow/about.h"
#include "windows/main/creat.h"
#include "rules/history.h"
#include "windows/files/filemenu.h"
#include "windows/sheetout/fichemenu.h"
#include "texts/language_file.h"
#include "texts/langue.h"
#include "texts/message_numbers.h"
#include "windows/shared/fileitems.h"
#include "windows/shared/modalbox.h"
#include "windows/shared/pictures.h"
#include "windows/main/secondclick.h"
#include "windows/flow/start.h"
#include "windows/shared/toolkittexts.h"
#include "windows/shared/warningbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// Every window is centred on the screen the first time it is shown. The
// client area is what gets centred: the frame is not known before the window
// is on the screen, and moving it once shown would make it jump.
void centreOnScreen(QWidget *window)
{
    // A window that was never sized takes its natural size only when shown;
    // take it now so that the centre is the right one.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->size();
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    window->setGeometry(QRect(topLeft, size));
}

// Brings a window to the front and gives it the focus. show() leaves a
// window as it is once it is shown, also when the window manager has
// minimized it: that state is taken off first.
void activate(QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Program::Program(const QString &folder, QObject *parent)
    : Program(kel::ProgramFiles::beside(folder), parent)
{
}

Program::Program(const kel::ProgramFiles &files, QObject *parent)
    : QObject(parent), m_catalogue(files),
      m_toolkitTexts(new ToolkitTexts(this))
{
}

Program::~Program()
{
    delete m_about.data();
    delete m_start.data();
    // m_main goes with the members: the window first, then its character.
}

Start *Program::start() const { return m_start.data(); }

About *Program::about() const { return m_about.data(); }

Creat *Program::creat()
{
    if (m_creat)
        return m_creat;
    m_main = buildCreat(m_catalogue);  // writes "110" into the points
    m_creat = m_main.creat.get();
    m_creat->setWindowIcon(kel::pictures::windowIcon());
    m_fileMenu = new FileMenu(
        *m_creat, m_creat->fileItems(), m_creat->character(),
        [this](int message) { return m_catalogue.lit_message(static_cast<qint16>(message)); },
        [this] { return m_creat->checkCostInFocus(); });
    m_creat->setCloseGuard([this] { return m_fileMenu->mayReplace(); });
    m_creat->ficheMenu().setCharacterFileName([this] { return m_fileMenu->characterFileName(); });
    // A new or opened character starts a history of its own. Whether it has
    // changed since its file is the file menu's record alone, which undo
    // and redo reach as every other change.
    connect(m_fileMenu, &FileMenu::characterReplaced, m_creat,
            [this] { m_creat->history().clear(); });
    // A new identity is a step of the player like any other.
    m_fileMenu->setIdentityChange([this](const std::function<void()> &change) {
        m_creat->perform(kel::History::Action::identity(), [&change] {
            change();
            return kel::Outcome::accepted();
        });
    });
    // The sheet as it stood is kept before the program ends.
    connect(m_creat, &Creat::closing, m_fileMenu, &FileMenu::keepLastSheet);
    connect(m_creat, &Creat::closing, this, &Program::termine);
    connect(m_creat, &Creat::languageChosen, this, &Program::choisit_langue);
    connect(m_creat, &Creat::aboutRequested, this, &Program::montre_about);
    emit creatCreated(m_creat);
    return m_creat;
}

void Program::demarre()
{
    // The splash comes first; what follows its creation runs before it is
    // shown.
    m_start = new Start;
    connect(m_start, &Start::image1Clicked, this, &Program::clic_image1);

    etape_langue();
    charge_textes();

    // Last, the splash, above the main window, takes the focus.
    centreOnScreen(m_start);
    activate(m_start);
}

void Program::etape_langue()
{
    // A language file that cannot be read, or holds anything but the three
    // digits, leaves the design marks; start-up goes on either way.
    const std::optional<QString> item = m_catalogue.premier_element_langue();
    if (!item)
        return;
    for (int langue = kel::premiereLangue; langue <= kel::derniereLangue; ++langue) {
        if (*item == QString::number(langue)) {
            marque_langue(langue);
            m_langueMarquee = langue;
            return;
        }
    }
}

void Program::marque_langue(int langue)
{
    // Touching the menu is what creates the main window at start-up.
    creat()->markLanguage(langue);
}

void Program::charge_textes()
{
    if (m_ended)
        return;
    Creat *window = creat();
    window->hide();

    // The toolkit's own texts (the text boxes' context menu) follow the
    // language that the lookups read now, as the catalogue texts do.
    m_toolkitTexts->follow(m_catalogue.numero_langue_en_vigueur().value_or(0));

    // A closed splash is not brought back only to carry a title no one sees.
    if (m_start) {
        m_start->takeName(m_catalogue.lit_message(kel::message::splashTitle));
    }

    window->takeTexts(
        [this](int message) { return m_catalogue.lit_message(static_cast<qint16>(message)); });

    if (!m_creatShown) {
        centreOnScreen(window);
        window->fitScreen();
        m_creatShown = true;
    }
    activate(window);
}

void Program::choisit_langue(int langue)
{
    if (m_ended || !kel::estLangue(langue))
        return;
    const int enVigueur = m_langueMarquee;
    marque_langue(langue);

    const QList<kel::LanguageObstacle> obstacles = m_catalogue.ecrit_langue(langue);
    if (!obstacles.isEmpty()) {
        // The choice could not be saved, so the lookups still read the old
        // language: say so, and let the marks and texts show what is in effect.
        kel::warn(creat(), kel::texte_erreur_langue(enVigueur, obstacles, [this](kel::FailureKind k) {
                      return kel::failureText(m_catalogue, k);
                  }));
        if (!m_ended)
            marque_langue(enVigueur);
        return;
    }
    m_langueMarquee = langue;
    charge_textes();
}

void Program::montre_about()
{
    if (m_ended)
        return;
    if (!m_about) {
        m_about = new About(m_clignote);
        centreOnScreen(m_about);
    }
    activate(m_about);
}

void Program::ouvre_apres_demarrage(const QString &path)
{
    // Queued: the start-up sequence and its first frames come first.
    QTimer::singleShot(0, this, [this, path] {
        if (!m_ended && m_fileMenu)
            m_fileMenu->openFile(path);
    });
}

void Program::clic_image1()
{
    if (m_ended)
        return;
    // The splash stays in existence, hidden, and is never shown again.
    if (m_start)
        m_start->hide();
    activate(creat());
    // A double-click on the picture must not go on to what lies beneath.
    SecondClickGuard::watch(creat());
}

void Program::termine()
{
    if (m_ended)
        return;
    m_ended = true;
    // Nothing of the other windows may run once the main window is gone:
    // the blink stops and both windows disappear before the loops end.
    if (m_about) {
        m_about->stopBlinking();
        m_about->hide();
        m_about->deleteLater();
    }
    if (m_start) {
        m_start->hide();
        m_start->deleteLater();
    }
    // exit(), unlike quit(), neither asks the windows to close again nor
    // waits: it ends every running event loop, a modal box's included.
    QCoreApplication::exit(0);
}
