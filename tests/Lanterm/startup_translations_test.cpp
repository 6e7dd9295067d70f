#include "QtTranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// tools/install-deps installs Qt's translations; without them Qt's own
// dialogs would speak English amid the Chinese terminal.
TEST(QtTranslations, QtsOwnTextsComeInChinese)
{
    ASSERT_TRUE(installQtChineseTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
    EXPECT_NE(QCoreApplication::translate("QMessageBox", "Hide Details..."), QStringLiteral("Hide Details..."));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}
