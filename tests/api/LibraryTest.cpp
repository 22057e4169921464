#include "Lumaro.h"
#include "support/Test.h"

TEST(Library, ReportsItsVersion)
{
    EXPECT_EQ(LMR_GetVersion(), 1041u);
}
