// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/filemenu.h"

#include "rules/characterfile.h"
#include "windows/files/characterio.h"
#include "windows/files/identitydialog.h"
#include "windows/shared/filedialogs.h"
#include "windows/shared/modalbox.h"
#include "platform/user_folders.h"
#include "windows/shared/warningbox.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int echecEcriture = 60, echecOuverture = 71, question = 72, enregistrer = 64,
              nePasEnregistrer = 73, annuler = 74, filtre = 75;

QString nameFilter(const FileMenu::Message &message)
{
    return message(filtre) + QStringLiteral(" (*.") + QLatin1String(kel::suffixePersonnage)
        + QLatin1Char(')');
}

QString askPath(QWidget &window, const QString &suggested, bool save,
                const FileMenu::Message &message, const QString &title)
{
    QFileDialog dialog(&window, title);
    dialog.setObjectName(save ? QStringLiteral("dialogueenregistrer")
                              : QStringLiteral("dialogueouvrir"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter(message));
    dialog.setDefaultSuffix(QLatin1String(kel::suffixePersonnage));
    const QFileInfo place(suggested);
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
    QString out;
    for (const QChar c : name.simplified())
        out += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? u'_' : c;
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    // Room for the suffix within the 255 bytes most file systems allow.
    while (out.toUtf8().size() > 200)
        out.chop(1);
    if (out.size() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

} // namespace

FileMenu::FileMenu(QWidget &window, kel::Character &character, Message message,
                   CostCheck costCheck)
    : QObject(&window), m_window(window), m_character(character), m_message(std::move(message)),
      m_costCheck(std::move(costCheck))
{
    setObjectName(QStringLiteral("filemenu"));
    m_openPath = [this](QWidget &w, const QString &suggested) {
        return askPath(w, suggested, false, m_message, filedialogs::titleOf(item("menuouvrir")->text()));
    };
    m_savePath = [this](QWidget &w, const QString &suggested) {
        return askPath(w, suggested, true, m_message,
                       filedialogs::titleOf(item("menuenregistrersous")->text()));
    };
    const auto on = [this](const char *name, auto slot) {
        if (QAction *a = item(name))
            connect(a, &QAction::triggered, this, slot);
        else
            qWarning("FileMenu: no item %s", name);
    };
    on("menunouveau", [this] { nouveau(); });
    on("menuouvrir", [this] { ouvre(); });
    on("menuenregistrer", [this] { enregistre(); });
    on("menuenregistrersous", [this] { enregistre_sous(); });
    on("menurouvrir", [this] { rouvre_derniere(); });
    on("menuidentite", [this] { identite(); });
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->acceptDrops())
            w->installEventFilter(this);
    m_recentsMenu = window.findChild<QMenu *>(QStringLiteral("menurecents"));
    // The list is read when the menu first opens, not at start-up.
    if (m_recentsMenu)
        connect(m_recentsMenu, &QMenu::aboutToShow, this, &FileMenu::fillRecents);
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

bool FileMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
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

QAction *FileMenu::item(const char *name) const
{
    return m_window.findChild<QAction *>(QLatin1String(name));
}

bool FileMenu::isModified() const
{
    return m_reference && *m_reference != m_character.snapshot();
}

bool FileMenu::mayReplace()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, QString(), m_message(question), QMessageBox::NoButton,
                    &m_window);
    box.setObjectName(QStringLiteral("questionenregistrer"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *save = box.addButton(m_message(enregistrer), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("questionenregistrer_oui"));
    QPushButton *discard = box.addButton(m_message(nePasEnregistrer), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("questionenregistrer_non"));
    QPushButton *cancel = box.addButton(m_message(annuler), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("questionenregistrer_annuler"));
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    kel::blankTitleBar(&box);
    modalbox::exec(box);
    giveBackActivation();
    if (box.clickedButton() == save)
        return enregistre();
    return box.clickedButton() == discard;
}

void FileMenu::replaceWith(const kel::Character::Snapshot &snapshot, const QString &path)
{
    m_character.restore(snapshot);
    m_path = path;
    // A new sheet is compared with from now on only in a run that used a
    // file already; a file's sheet always is.
    if (!path.isEmpty() || m_reference)
        m_reference = m_character.snapshot();
    emit characterReplaced();
}

void FileMenu::nouveau()
{
    if (!mayReplace())
        return;
    replaceWith(kel::fiche_neuve(), QString());
}

void FileMenu::ouvre()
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

void FileMenu::rouvre_derniere()
{
    if (!mayReplace())
        return;
    // The last sheet is the program's copy, not a file of the player's: a
    // save then asks where the player wants it.
    if (openChecked(userfolders::lastSheetPath(), false))
        m_path.clear();
}

bool FileMenu::openChecked(const QString &path, bool remember)
{
    auto opened = characterio::open(path, m_message);
    if (const QString *why = std::get_if<QString>(&opened)) {
        // A file gone from disk goes from the list too.
        if (remember && !QFileInfo::exists(path))
            m_recent.remove(path);
        avertit(echecOuverture, path, *why);
        return false;
    }
    replaceWith(std::get<kel::Character::Snapshot>(opened), QFileInfo(path).absoluteFilePath());
    if (remember)
        m_recent.add(path);
    return true;
}

bool FileMenu::enregistre()
{
    if (m_path.isEmpty())
        return enregistre_sous();
    if (m_costCheck && m_costCheck())
        return false;
    return saveTo(m_path);
}

bool FileMenu::enregistre_sous()
{
    // As leaving the box would: a cost refused there saves nothing.
    if (m_costCheck && m_costCheck())
        return false;
    const QString path = m_savePath(m_window, suggestedPath(QLatin1String(kel::suffixePersonnage)));
    giveBackActivation();
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

bool FileMenu::saveTo(const QString &path)
{
    const kel::Character::Snapshot now = m_character.snapshot();
    const kel::FichePersonnage fiche = kel::fiche_de(now);
    if (const std::optional<kel::RefusFichier> refusal = kel::verifie_textes(fiche)) {
        avertit(echecEcriture, path, characterio::refusalText(*refusal, m_message));
        return false;
    }
    if (const std::optional<QString> why = characterio::write(path, kel::ecrit_fiche(fiche), m_message)) {
        avertit(echecEcriture, path, *why);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_reference = now;
    m_recent.add(m_path);
    emit saved();
    return true;
}

void FileMenu::keepLastSheet()
{
    const kel::FichePersonnage fiche = kel::fiche_de(m_character.snapshot());
    if (kel::verifie_textes(fiche))
        return;
    const QString path = userfolders::lastSheetPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    characterio::write(path, kel::ecrit_fiche(fiche), m_message);
}

void FileMenu::identite()
{
    IdentityDialog dialog(m_window, m_character.identite(), m_message);
    const bool accepted = modalbox::exec(dialog) == QDialog::Accepted;
    giveBackActivation();
    if (!accepted || dialog.identity() == m_character.identite())
        return;
    const kel::Character::Identity chosen = dialog.identity();
    const auto change = [this, &chosen] { m_character.setIdentite(chosen); };
    if (m_identityChange)
        m_identityChange(change);
    else
        change();
    emit identityChanged();
}

QString FileMenu::characterFileName() const
{
    return fileNameOf(m_character.identite().nom_personnage);
}

QString FileMenu::suggestedPath(const QString &suffix) const
{
    const QString folder = m_path.isEmpty() ? userfolders::documentsFolder() : QFileInfo(m_path).absolutePath();
    QString name = characterFileName();
    if (name.isEmpty())
        name = QStringLiteral("personnage");
    return QDir(folder).filePath(name + QLatin1Char('.') + suffix);
}

void FileMenu::fillRecents()
{
    if (!m_recentsMenu)
        return;
    for (QAction *old : m_recentsMenu->actions()) {
        m_recentsMenu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = m_recent.paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        auto *a = new QAction(QDir::toNativeSeparators(path), &m_window);
        a->setObjectName(QStringLiteral("menurecent%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
        m_recentsMenu->addAction(a);
    }
    m_recentsMenu->menuAction()->setEnabled(true);
}

void FileMenu::avertit(int sentence, const QString &path, const QString &why)
{
    kel::warn(&m_window,
              m_message(sentence) + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                  + QStringLiteral(": ") + why,
              QStringLiteral("echecfichier"));
}

void FileMenu::giveBackActivation()
{
    if (m_window.isVisible())
        m_window.activateWindow();
}
