// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/filemenu.h"

#include "rules/characterfile.h"
#include "windows/files/characterio.h"
#include "windows/files/identitydialog.h"
#include "windows/shared/filedialogs.h"
#include "windows/shared/fileitems.h"
#include "windows/shared/menukeys.h"
#include "windows/shared/modalbox.h"
#include "platform/private_folders.h"
#include "platform/user_folders.h"
#include "texts/message_numbers.h"
#include "windows/shared/warningbox.h"
#include "windows/shared/warningicon.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

// The widest a recent file's name is shown, in average characters.
constexpr int recentNameRoom = 40;

// The toolkit reads the pattern between the parentheses, so the suffix constant is stored without
// its dot and "*." is put before it here.
QString nameFilter(const FileMenu::Message &message)
{
    return message(kel::message::fileFilter) + QStringLiteral(" (*.") + QLatin1String(kel::characterSuffix)
        + QLatin1Char(')');
}

// Shared by the two default choosers. The meaning of `suggested` depends on `save`: a whole file
// path when saving, a folder when opening. An empty result means that the player cancelled.
QString askPath(QWidget &window, const QString &suggested, bool save,
                const FileMenu::Message &message, const QString &title)
{
    QFileDialog dialog(&window, title);
    dialog.setObjectName(save ? QStringLiteral("dialogueenregistrer")
                              : QStringLiteral("dialogueouvrir"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter(message));
    dialog.setDefaultSuffix(QLatin1String(kel::characterSuffix));
    const QFileInfo place(suggested);
    // For a save, "/a/b.x" opens the dialog in "/a" with "b.x" filled in below. For an open, "/a"
    // is used as it stands, since absolutePath() would give its parent.
    dialog.setDirectory(save ? place.absolutePath() : suggested);
    if (save)
        dialog.selectFile(place.fileName());
    if (modalbox::exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// The character's name as a file name: what no file name may hold, or what
// would make a name that hides itself or leads elsewhere, becomes "_".
QString fileNameOf(const QString &name)
{
    // simplified() trims the ends and turns each run of white space, tabs and line breaks
    // included, into one space before the loop sees it. So " ../a" becomes "../a", then ".._a",
    // and last "_a".
    QString out;
    for (const QChar c : name.simplified())
        out += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? u'_' : c;
    // Only leading dots go; those inside the name stay. A name made of nothing but dots ends up
    // empty, and suggestedPath() then puts its own word in its place.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    // Room for the suffix within the 255 bytes most file systems allow.
    while (out.toUtf8().size() > 200)
        out.chop(1);
    // chop() removes one UTF-16 unit at a time, so the cut can fall inside a surrogate pair; the
    // half left at the end is not a character and goes too.
    if (out.size() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

} // namespace

// Wires the menu's items to the methods and sets the toolkit's dialogs as the path choosers, which
// the setters can replace later. The window and the character are held by reference and must
// outlive this object; any item may be null and is then left unconnected.
FileMenu::FileMenu(QWidget &window, const FileItems &items, kel::Character &character,
                   Message message, CostCheck costCheck)
    : QObject(&window), m_window(window), m_character(character), m_message(std::move(message)),
      m_costCheck(std::move(costCheck)), m_recentsMenu(items.menurecents),
      m_openItem(items.menuouvrir), m_saveAsItem(items.menuenregistrersous)
{
    setObjectName(QStringLiteral("filemenu"));
    const auto titleOf = [](const QAction *item) {
        return item ? filedialogs::titleOf(item->text()) : QString();
    };
    // The item's text is read at each call, not once here, so the dialog's title follows the text
    // the item has at that moment.
    m_openPath = [this, titleOf](QWidget &w, const QString &suggested) {
        return askPath(w, suggested, false, m_message, titleOf(m_openItem));
    };
    m_savePath = [this, titleOf](QWidget &w, const QString &suggested) {
        return askPath(w, suggested, true, m_message, titleOf(m_saveAsItem));
    };
    // With `this` as the context, the connections end with this object and no lambda runs on a
    // destroyed one.
    const auto on = [this](QAction *item, auto slot) {
        if (item)
            connect(item, &QAction::triggered, this, slot);
    };
    on(items.menunouveau, [this] { newSheet(); });
    on(items.menuouvrir, [this] { openWithDialog(); });
    on(items.menuenregistrer, [this] { save(); });
    on(items.menuenregistrersous, [this] { saveAs(); });
    on(items.menurouvrir, [this] { reopenLast(); });
    on(items.menuidentite, [this] { identity(); });
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A box that accepts drops receives the drag itself, before the window could, so it needs the
    // filter too. The other boxes let the drag through to the window.
    for (QWidget *w : items.boxes)
        if (w && w->acceptDrops())
            w->installEventFilter(this);
    // The list is read when the sheet menu first opens, not at start-up:
    // its item is greyed while the list is empty.
    if (m_recentsMenu) {
        // Two menus are listened to: the list is filled when its own menu opens, but its item must
        // be greyed or enabled earlier, when the menu that holds it opens, since a greyed item
        // cannot be opened to refresh itself.
        connect(m_recentsMenu, &QMenu::aboutToShow, this, &FileMenu::fillRecents);
        for (QObject *holder : m_recentsMenu->menuAction()->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(holder))
                connect(menu, &QMenu::aboutToShow, this, &FileMenu::greyEmptyRecents);
    }
}

namespace {

// The one local file a drag brings, if it brings exactly one.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

} // namespace

// Returning true keeps the event from the widget it was meant for. Anything but a single local
// file breaks out to the base class, so text dragged onto a box still reaches that box.
bool FileMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Holds for both cases, as QDragEnterEvent derives from QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        // Once the drag is over: the question and the boxes are modal.
        QTimer::singleShot(0, this, [this, path] { openFile(path); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FileMenu::isModified() const
{
    return m_saved.differs(m_character);
}

// True when nothing would be lost, when the player discards the changes, or when the save
// succeeds. Callers must stop on false and leave the sheet as it is.
bool FileMenu::mayReplace()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, QString(), m_message(kel::message::saveChangesQuestion), QMessageBox::NoButton,
                    &m_window);
    box.setObjectName(QStringLiteral("questionenregistrer"));
    box.setTextFormat(Qt::PlainText);
    const auto text = [this](int n) { return menukeys::withKey(m_message(n), -1); };
    QPushButton *saveButton = box.addButton(text(kel::message::saveItem), QMessageBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("questionenregistrer_oui"));
    QPushButton *discard = box.addButton(text(kel::message::dontSave), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("questionenregistrer_non"));
    QPushButton *cancel = box.addButton(text(kel::message::cancel), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("questionenregistrer_annuler"));
    menukeys::mark({saveButton, discard, cancel});
    box.setDefaultButton(saveButton);
    box.setEscapeButton(cancel);
    kel::blankTitleBar(&box);
    // Sharp at every density, as the warnings' icon.
    kel::useDrawnIcon(box);
    modalbox::exec(box);
    giveBackActivation();
    // The save's own result is the answer: a refused cost, a cancelled dialog or a failed write
    // gives false, so the unsaved sheet is not replaced after all.
    if (box.clickedButton() == saveButton)
        return save();
    return box.clickedButton() == discard;
}

// The path and the kept snapshot are set before the signal goes out, so that its receivers see the
// new state in currentPath() and isModified(). It asks nothing: the question belongs to the
// callers, before they get here.
void FileMenu::replaceWith(const kel::Character::Snapshot &snapshot, const QString &path)
{
    m_character.restore(snapshot);
    m_path = path;
    // A new sheet is compared with from now on only in a run that used a
    // file already; a file's sheet always is.
    if (!path.isEmpty() || m_saved.isKept())
        m_saved.keep(m_character.snapshot());
    emit characterReplaced();
}

// The empty path makes the next save() ask for a place instead of writing over the file of the
// sheet before.
void FileMenu::newSheet()
{
    if (!mayReplace())
        return;
    replaceWith(kel::newCharacter(), QString());
}

// The question comes before the file dialog, so a player who cancels it never sees the dialog.
// openChecked() is then called rather than openFile(), which would ask a second time.
void FileMenu::openWithDialog()
{
    if (!mayReplace())
        return;
    const QString folder = m_path.isEmpty() ? userfolders::documentsFolder() : QFileInfo(m_path).absolutePath();
    const QString path = m_openPath(m_window, folder);
    giveBackActivation();
    if (!path.isEmpty())
        openChecked(path, true);
}

bool FileMenu::openFile(const QString &path)
{
    if (!mayReplace())
        return false;
    return openChecked(path, true);
}

// `remember` is false, so the program's copy does not enter the recent files. On failure m_path is
// not cleared, and the current sheet keeps its file.
void FileMenu::reopenLast()
{
    if (!mayReplace())
        return;
    // The last sheet is the program's copy, not a file of the player's: a
    // save then asks where the player wants it.
    if (openChecked(userfolders::lastSheetPath(), false))
        m_path.clear();
}

// Opens without asking, so callers go through mayReplace() first. The result holds either a
// snapshot or the reason for the failure; with a reason it returns before replaceWith(), and
// character, path and kept snapshot stay untouched.
bool FileMenu::openChecked(const QString &path, bool remember)
{
    auto opened = characterio::open(path, m_message);
    if (const QString *why = std::get_if<QString>(&opened)) {
        // A file gone from disk goes from the list too.
        if (remember && !QFileInfo::exists(path))
            m_recent.remove(path);
        showWarning(kel::message::fileNotOpened, path, *why);
        return false;
    }
    // Made absolute, so that a later save reaches the same file even if the working directory has
    // changed since.
    replaceWith(std::get<kel::Character::Snapshot>(opened), QFileInfo(path).absoluteFilePath());
    if (remember)
        m_recent.add(path);
    return true;
}

bool FileMenu::save()
{
    // Handed over before the cost check, because saveAs() runs that check itself and it would
    // otherwise run twice.
    if (m_path.isEmpty())
        return saveAs();
    if (m_costCheck && m_costCheck())
        return false;
    return saveTo(m_path);
}

// The chosen path becomes the current one only in saveTo(), after a successful write. A cancelled
// dialog or a failed write leaves the sheet tied to its earlier file.
bool FileMenu::saveAs()
{
    // As leaving the box would: a cost refused there saves nothing.
    if (m_costCheck && m_costCheck())
        return false;
    const QString path = m_savePath(m_window, suggestedPath(QLatin1String(kel::characterSuffix)));
    giveBackActivation();
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

// Both kinds of save end here. The texts are checked before the disk is touched, and the path,
// kept snapshot and recent files change only once the write has succeeded; after a failure
// isModified() answers as before.
bool FileMenu::saveTo(const QString &path)
{
    // One snapshot serves both the file and m_saved, so what later changes are compared with is
    // exactly what was written.
    const kel::Character::Snapshot now = m_character.snapshot();
    const kel::CharacterRecord fiche = kel::recordOf(now);
    if (const std::optional<kel::FileRefusal> refusal = kel::checkTexts(fiche)) {
        showWarning(kel::message::sheetNotWritten, path, characterio::refusalText(*refusal, m_message));
        return false;
    }
    if (const std::optional<QString> why = characterio::write(path, kel::writeRecord(fiche), m_message)) {
        showWarning(kel::message::sheetNotWritten, path, *why);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_saved.keep(now);
    m_recent.add(m_path);
    emit saved();
    return true;
}

// Leaves m_path, m_saved and the recent files alone and emits nothing: this copy does not count as
// a save by the player. A result from checkTexts() is a refusal, hence the early return; a failed
// write is dropped without a word.
void FileMenu::keepLastSheet()
{
    const kel::CharacterRecord fiche = kel::recordOf(m_character.snapshot());
    if (kel::checkTexts(fiche))
        return;
    const QString path = userfolders::lastSheetPath();
    if (kel::makeFolderOf(path))
        characterio::write(path, kel::writeRecord(fiche), m_message);
}

void FileMenu::identity()
{
    IdentityDialog dialog(m_window, m_character.identity(), m_message);
    const bool accepted = modalbox::exec(dialog) == QDialog::Accepted;
    giveBackActivation();
    // Accepting the dialog with the texts unchanged counts as no change: no step is recorded and
    // no signal goes out.
    if (!accepted || dialog.identity() == m_character.identity())
        return;
    const kel::Character::Identity chosen = dialog.identity();
    // `chosen` is captured by reference, so m_identityChange must run `change` before it returns;
    // keeping it for later would leave it pointing at a dead local.
    const auto change = [this, &chosen] { m_character.setIdentity(chosen); };
    if (m_identityChange)
        m_identityChange(change);
    else
        change();
    emit identityChanged();
}

QString FileMenu::characterFileName() const
{
    return fileNameOf(m_character.identity().characterName);
}

// `suffix` comes without its dot. With the sheet at "/a/old.x", the name "Bo" and the suffix "y",
// the result is "/a/Bo.y": the folder comes from the current file, the name from the character.
QString FileMenu::suggestedPath(const QString &suffix) const
{
    const QString folder = m_path.isEmpty() ? userfolders::documentsFolder() : QFileInfo(m_path).absolutePath();
    QString name = characterFileName();
    if (name.isEmpty())
        name = QStringLiteral("personnage");
    return QDir(folder).filePath(name + QLatin1Char('.') + suffix);
}

// Runs at each opening and rebuilds the list from nothing, so files added or removed since the
// last time show correctly.
void FileMenu::fillRecents()
{
    if (!m_recentsMenu)
        return;
    for (QAction *old : m_recentsMenu->actions()) {
        m_recentsMenu->removeAction(old);
        // The items belong to the window, not to the menu, so taking them out does not free them;
        // without this they would pile up until the window closes. Deferred deletion also spares
        // an item whose signal is still being handled.
        old->deleteLater();
    }
    // An item names the file, elided in its middle so that a long name
    // keeps its start and its suffix; the full path is its tip.
    const QFontMetrics metrics(m_recentsMenu->font());
    // With an average character 7 pixels wide, the room is 7 * 40 = 280 pixels, so it grows with
    // the menu's font.
    const int room = metrics.averageCharWidth() * recentNameRoom;
    m_recentsMenu->setToolTipsVisible(true);
    const QStringList paths = m_recent.paths();
    for (int i = 0; i < paths.size(); ++i) {
        // A copy, which the lambda below keeps: the item opens the path it was made for, whatever
        // the list becomes meanwhile.
        const QString path = paths[i];
        const QString shown = QDir::toNativeSeparators(path);
        auto *a = new QAction(&m_window);
        // Numbered for its key; the name is shown as it is.
        menukeys::setNumbered(*a, i + 1,
                              metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, room));
        a->setToolTip(shown);
        a->setStatusTip(shown);
        a->setObjectName(QStringLiteral("menurecent%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
        m_recentsMenu->addAction(a);
    }
    greyEmptyRecents();
}

void FileMenu::greyEmptyRecents()
{
    if (m_recentsMenu)
        m_recentsMenu->menuAction()->setEnabled(!m_recent.paths().isEmpty());
}

// The box reads as the sentence on one line, then "path: reason" on the next.
void FileMenu::showWarning(int sentence, const QString &path, const QString &why)
{
    kel::warn(&m_window,
              m_message(sentence) + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                  + QStringLiteral(": ") + why,
              QStringLiteral("echecfichier"));
}

// Called after each modal box or dialog of this class that the player answers, to make the main
// window the active one again. A window that is not shown is left alone.
void FileMenu::giveBackActivation()
{
    if (m_window.isVisible())
        m_window.activateWindow();
}
