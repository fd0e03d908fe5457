// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheets the program keeps by itself, so that a character outlives the
// window, a crash and a player who never saves: one character file per run
// of the program in the user's state folder ("kept-" and the time the run
// first kept one), rewritten as the run goes on, and those of the ten newest
// runs that changed something. Each is replaced as every file of the
// player's is (platform/replace_file.h), so a failed write leaves the one
// before.
//
// What is kept follows three rules: the opening sheet is never kept (a run
// that changes nothing replaces nothing); a run whose sheet is the one the
// newest kept sheet already holds adds none; and a run writes only its own
// file, never another run's, which goes only when ten newer ones stand
// before it. The sheet kept at the end of a run by earlier versions
// (last-sheet.kelvandor) counts as one of them.
//
// QtCore only, and no rule runs here: the bytes come ready from the
// user-interface thread, and one object is used by one thread at a time.

#include "platform/failure_kind.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class KeptSheets {
public:
    static constexpr int longest = 10;

    // One kept sheet: its file and when it was kept last.
    struct Entry {
        QString path;
        QDateTime time;
    };
    // Why a sheet could not be kept, and what stood in the way.
    struct Failure {
        kel::FailureKind kind = kel::FailureKind::Other;
        QString path;
    };

    // Kept in `folder`, created when first needed; `opening` is the opening
    // sheet's file, which is never kept.
    KeptSheets(QString folder, QByteArray opening);

    // Keeps `bytes` (a whole character file) as this run's sheet: nullopt
    // when it is kept, or had nothing to keep.
    std::optional<Failure> keep(const QByteArray &bytes);

    // This run's file; empty while it has kept nothing.
    QString ownFile() const { return m_own; }
    QString folder() const { return m_folder; }

    // Every kept sheet in `folder`, newest first. Reads the folder only.
    static QList<Entry> list(const QString &folder);

private:
    std::optional<Failure> makeFolder() const;
    void dropOwn();
    void dropOldest() const;

    QString m_folder;
    QByteArray m_opening;
    // This run's file once it exists, and what it holds.
    QString m_own;
    std::optional<QByteArray> m_written;
    // The newest kept sheet of the runs before, read on the first keep.
    std::optional<QByteArray> m_newestBefore;
};
