#include "program/StringTable.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(StringTable, LooksTextsUpByNumber) {
    EXPECT_EQ(resourceText(3015), QStringLiteral("Can't delete the last mask"));
    EXPECT_EQ(
        resourceText(3038),
        QStringLiteral(" not found. We propose you either to skip mask or to stop simulation."));
    EXPECT_EQ(resourceText(1000), QStringLiteral("&File"));
    // Numbers that name no text are a failed lookup, never a crash.
    for (int missing : {2120, 20, 21, 0, -1, 99999})
        EXPECT_FALSE(resourceText(missing).has_value()) << missing;
}
