#include <QString>
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(QString("a").size(), 1); }
