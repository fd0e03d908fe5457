// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program as a child process and reports what the benchmark needs
// from outside it: when it was started, what it printed, its peak memory.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelbench {

struct ChildRun {
    bool ok = false;           // started, ended by itself with status 0, in time
    QString error;             // why not, when !ok
    long long startNs = 0;     // CLOCK_MONOTONIC just before the child is spawned
    QByteArray output;         // everything written on stdout
    QByteArray errors;         // everything written on stderr
    // ru_maxrss from wait4(): also counts the pages the child shared with
    // this process until its exec, so it is no measure of the child alone
    // (children print their own peak, see peak_memory.h).
    long maxRssKiB = 0;
};

// Runs `program` with `arguments`, its environment being ours plus `extraEnv`
// ("NAME=value" items). A child still running after `timeoutMs` is killed.
ChildRun runChild(const QString &program, const QStringList &arguments,
                  const QStringList &extraEnv = {}, int timeoutMs = 20000);

// CLOCK_MONOTONIC in nanoseconds, the clock the first-paint probe prints.
long long monotonicNs();

// The value printed after "key " on a line of `output`, or -1.
long long valueAfter(const QByteArray &output, const char *key);

} // namespace kelbench
