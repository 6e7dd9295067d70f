#include "table/DeskPanelSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace LOZ_SC_Space;

namespace {

// A panel whose frame sets its own font, with a label that inherits it and
// one that sets its own: what every desk's form looks like.
struct Panel
{
    QWidget root;
    QFrame *frame = new QFrame(&root);
    QLabel *inherits = new QLabel(QStringLiteral("a"), frame);
    QLabel *own = new QLabel(QStringLiteral("b"), frame);

    Panel()
    {
        QFont f = frame->font();
        f.setPointSizeF(10);
        frame->setFont(f);
        f.setPointSizeF(12);
        own->setFont(f);
    }
};

} // namespace

TEST(DeskFontScale, EveryFontIsScaledOnceWhateverItInherits)
{
    Panel p;
    DeskPanel::scaleFonts(&p.root, 1.5);
    EXPECT_DOUBLE_EQ(p.frame->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(p.inherits->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(p.own->font().pointSizeF(), 18);

    // Back to 100% gives the sizes the form was made with.
    DeskPanel::scaleFonts(&p.root, 1 / 1.5);
    EXPECT_DOUBLE_EQ(p.frame->font().pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(p.inherits->font().pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(p.own->font().pointSizeF(), 12);
}

TEST(DeskFontScale, ScheduledScalesApplyInTurnFromTheCurrentFactor)
{
    Panel p;
    int current = 100;
    DeskPanel::scheduleFontScale(&p.root, &current, 200);
    DeskPanel::scheduleFontScale(&p.root, &current, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(current, 150);
    EXPECT_DOUBLE_EQ(p.inherits->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(p.own->font().pointSizeF(), 18);
}
