#pragma once
// A temporary program folder for one test, for tests of the model units that have no screens.
#include "records/CartellaProgramma.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder() { setProgramFolder(m_dir.path()); }
    ~TemporaryProgramFolder() { setProgramFolder(QString()); }
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    QString folder() const { return programFolder(); }  // ends with '/'
    QString path(const QString &name) const { return programFolder() + name; }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
