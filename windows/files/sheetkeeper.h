// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the sheet while the program runs, so that a crash, a kill or a
// power cut loses at most the last second of work: after each accepted step
// a timer of the window (`gardefiche`) fires within a second, takes the
// sheet's file bytes on the user-interface thread (no rule runs: the bytes
// are what a save would write) and hands them to a thread of its own, which
// writes them into the kept sheets (keptsheets.h). The click that made the
// step waits for neither. Steps that follow each other before the timer
// fires are kept once, and a write still running when the next bytes come
// is followed by the newest bytes only.
//
// The close keeps the sheet the same way, on the calling thread once the
// thread is idle, and says whether it could: one kept sheet per run, not
// two. The thread starts with the first step, so a start-up costs nothing.

#include "windows/files/keptsheets.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

class SheetKeeper : public QObject {
    Q_OBJECT
public:
    // The sheet as a character file would hold it, taken when asked; none
    // when no file can hold it.
    using Bytes = std::function<std::optional<QByteArray>()>;
    // Makes the store, when the first sheet is to be kept: the user's
    // folders are looked up then, not at start-up.
    using Store = std::function<std::unique_ptr<KeptSheets>()>;

    // Owned by `window`, which also owns its timer.
    SheetKeeper(QObject &window, Store store, Bytes bytes);
    ~SheetKeeper() override;

    // A step was taken (or undone, redone, or a sheet put on the window):
    // the sheet is kept within a second.
    void stepTaken();

    // Keeps the sheet as it stands now, after any keeping under way: why
    // not, when it could not be kept (nothing is said of a sheet no file
    // can hold, which the caller tells by the bytes).
    std::optional<KeptSheets::Failure> keepNow();

    // How long a step waits to be kept, in milliseconds.
    static constexpr int delay = 200;

    // The store, once a sheet was to be kept; null before.
    const KeptSheets *store() const { return m_store.get(); }

signals:
    // The thread has written (or tried to write) bytes it was given.
    void keptInBackground();

private:
    class Writer;
    void takeBytes();
    KeptSheets &theStore();

    Store m_makeStore;
    std::unique_ptr<KeptSheets> m_store;
    Bytes m_bytes;
    QTimer *m_timer;
    std::unique_ptr<Writer> m_writer;
};
