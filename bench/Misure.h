#pragma once
// What every benchmark measures with: medians, the raw-read floors of a file (as `cat` does
// from the shell, and in process) and the process's memory.
#include "folder/ProgramFolder.h"
#include "shell/schermate/Diagnosi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

namespace Misure {
// A fixture archive of count records in folder, record i made by make(i), written whole as the
// folder keeps its records: one write to the disk, not one per record as a Save does.
template <class Scheda, class Make>
void writeRecords(const ProgramFolder &folder, const QString &path, int count, Make make)
{
    const auto file = folder.records(path, Scheda::Size);
    file->reserve(count);
    file->writeWhole([&](const FileRecord::PutRecord &put) {
        for (int i = 0; i < count; ++i)
            if (!put(make(i).data()))
                return false;
        return true;
    });
}

// How long the work took, in milliseconds.
inline double ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "VmRSS" or "VmHWM" in MB, as the program's diagnosis reads it.
inline double statusMB(const char *key)
{
    const double mb = processStatusMB(key);
    if (mb < 0)
        qFatal("no %s in /proc/self/status", key);
    return mb;
}

// Restarts VmHWM from the current resident size, so the peak read later belongs to what ran
// after; false where the kernel does not allow it.
inline bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

// The floor as a user would measure it from the shell.
inline double catMs(const QString &path)
{
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    cat.start(QStringLiteral("cat"), {path});
    if (!cat.waitForFinished(-1) || cat.exitStatus() != QProcess::NormalExit || cat.exitCode() != 0)
        qFatal("cat failed on %s", qPrintable(path));
    return timer.nsecsElapsed() / 1e6;
}

// The same without a process start: the bytes copied out of the page cache, nothing decoded.
inline double rawReadMs(const QString &path, qint64 *check)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot open %s", qPrintable(path));
    std::vector<char> buffer(size_t{64} * 1024);
    qint64 got;
    while ((got = file.read(buffer.data(), qint64(buffer.size()))) > 0)
        *check += buffer[0] + got;
    return timer.nsecsElapsed() / 1e6;
}
}
