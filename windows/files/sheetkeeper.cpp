// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/files/sheetkeeper.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

// The thread that writes: it waits for bytes, writes the newest it was
// given, and tells the keeper on the keeper's own thread.
class SheetKeeper::Writer : public QThread {
public:
    Writer(KeptSheets &store, SheetKeeper &keeper) : m_store(store), m_keeper(&keeper)
    {
        setObjectName(QStringLiteral("ecriturefiche"));
    }
    ~Writer() override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_stop = true;
            m_wake.wakeAll();
        }
        wait();
    }

    // The newest bytes replace any the thread has not begun to write.
    void give(QByteArray bytes)
    {
        const QMutexLocker lock(&m_mutex);
        m_pending = std::move(bytes);
        m_wake.wakeAll();
    }

    // Returns once nothing is given and nothing is being written.
    void waitIdle()
    {
        QMutexLocker lock(&m_mutex);
        while (m_pending || m_writing)
            m_idle.wait(&m_mutex);
    }

protected:
    void run() override
    {
        QMutexLocker lock(&m_mutex);
        for (;;) {
            while (!m_pending && !m_stop)
                m_wake.wait(&m_mutex);
            // What was given before the end is still written.
            if (!m_pending)
                return;
            const QByteArray bytes = std::move(*m_pending);
            m_pending.reset();
            m_writing = true;
            lock.unlock();
            // A failure here is said by the close, which keeps again.
            m_store.keep(bytes);
            QMetaObject::invokeMethod(m_keeper, [keeper = m_keeper] {
                if (keeper)
                    emit keeper->keptInBackground();
            }, Qt::QueuedConnection);
            lock.relock();
            m_writing = false;
            m_idle.wakeAll();
        }
    }

private:
    KeptSheets &m_store;
    QPointer<SheetKeeper> m_keeper;
    QMutex m_mutex;
    QWaitCondition m_wake, m_idle;
    std::optional<QByteArray> m_pending;
    bool m_writing = false;
    bool m_stop = false;
};

SheetKeeper::SheetKeeper(QObject &window, Store store, Bytes bytes)
    : QObject(&window), m_makeStore(std::move(store)), m_bytes(std::move(bytes)),
      m_timer(new QTimer(&window))
{
    setObjectName(QStringLiteral("gardefiches"));
    m_timer->setObjectName(QStringLiteral("gardefiche"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(delay);
    connect(m_timer, &QTimer::timeout, this, &SheetKeeper::takeBytes);
}

SheetKeeper::~SheetKeeper()
{
    // The thread ends once it has written what it was given.
    m_writer.reset();
}

void SheetKeeper::stepTaken()
{
    // The first step of a burst sets the time: a second at most.
    if (!m_timer->isActive())
        m_timer->start();
}

KeptSheets &SheetKeeper::theStore()
{
    if (!m_store)
        m_store = m_makeStore();
    return *m_store;
}

void SheetKeeper::takeBytes()
{
    if (!m_writer) {
        m_writer = std::make_unique<Writer>(theStore(), *this);
        m_writer->start(QThread::LowPriority);
    }
    if (std::optional<QByteArray> bytes = m_bytes())
        m_writer->give(std::move(*bytes));
}

std::optional<KeptSheets::Failure> SheetKeeper::keepNow()
{
    m_timer->stop();
    if (m_writer)
        m_writer->waitIdle();
    const std::optional<QByteArray> bytes = m_bytes();
    return bytes ? theStore().keep(*bytes) : std::nullopt;
}
