// Replays every input kept in tests/fuzz/regressions/<target>/ through one fuzz target, in the
// ordinary test run: each input once crashed the target or broke one of its invariants.
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegressions, EveryKeptInputPasses) {
    const QDir kept(QStringLiteral(CROSMEL_FUZZ_REGRESSIONS));
    for (const QString& name : kept.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(kept.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
    }
}
