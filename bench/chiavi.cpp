// The stretching of a new key file as calibrated on this machine: the parameters chosen, how
// long creating the file took, and the median of the password's derivation at the login (an
// unlock), which should lie between 0.3 and 0.7 s.
#include "keys/KeyFile.h"

#include "Misure.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const KeyFile file(dir.filePath(KeyFile::fileName()));
    const double createMs = Misure::ms([&] { file.create(QStringLiteral("cobaltogirasol")); });
    QFile written(file.path());
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    std::vector<double> unlocks;
    unlocks.reserve(5);
    for (int i = 0; i < 5; ++i)
        unlocks.push_back(Misure::ms([&] {
            if (!file.unlock(QStringLiteral("cobaltogirasol")))
                qFatal("the password did not open the key file");
        }));
    QTextStream(stdout) << "key file: opslimit " << qFromLittleEndian<quint64>(bytes.constData() + 8) << ", memlimit "
                        << qFromLittleEndian<quint64>(bytes.constData() + 16) / (1 << 20) << " MiB; created in "
                        << createMs << " ms; unlock median " << Misure::median(unlocks) << " ms\n";
    return 0;
}
