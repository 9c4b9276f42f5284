// Saves two versions of a document in turn, with its backup, until it is killed: the child
// process of the test that kills a save at random moments.
//   crosmel_save_loop DOCUMENT BACKUP VERSION_A VERSION_B
#include "base/WholeFile.h"

#include <cstdio>
#include <QFile>

int main(int argc, char* argv[]) {
    if (argc != 5)
        return 1;
    QByteArray versions[2];
    for (int k = 0; k < 2; ++k) {
        QFile file(QFile::decodeName(argv[3 + k]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        versions[k] = file.readAll();
    }
    const QString path = QFile::decodeName(argv[1]);
    const QString backup = QFile::decodeName(argv[2]);
    std::puts("saving");
    std::fflush(stdout);
    for (int k = 0;; k = 1 - k) {
        if (std::holds_alternative<crosmel::Fault>(crosmel::saveWithBackup(
                path, [&backup](const QString&) { return backup; }, versions[k])))
            return 2;
    }
}
