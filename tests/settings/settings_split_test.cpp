// The split rule editor on its own.
#include "settings_fixture.h"

#include <QLabel>

using namespace LOZ_SC_Space;
using settingstest::SettingsStore;

namespace {

class SplitEditor : public settingstest::SettingsTest
{
protected:
    std::unique_ptr<SplitOrderSettingWid> w;
    void SetUp() override
    {
        SettingsTest::SetUp();
        w.reset(new SplitOrderSettingWid(nullptr));
    }
    void TearDown() override
    {
        w.reset();
        SettingsTest::TearDown();
    }
    static QMap<int, SplitParamField> builtIn()
    {
        QMap<int, SplitParamField> m;
        for (int i = 0; i < 6; ++i)
            m.insert(i, WindowManager::defaultSplitParam(i));
        return m;
    }
};

TEST_F(SplitEditor, LoadsTheMapAndShowsMissingClassesAsTheEmptyRule)
{
    QMap<int, SplitParamField> m = builtIn();
    m[0] = SplitParamField{true, 2, 500, 3000, 1000, 100};
    m.remove(5);
    w->setSplitParam(m);

    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_TRUE(w->pageButton(0)->isChecked());
    EXPECT_TRUE(w->getModifiedSplitParam().isEmpty());

    const SplitCtrlSet &c0 = w->controls(0);
    EXPECT_TRUE(c0.on->isChecked());
    EXPECT_EQ(c0.mode->currentData().toInt(), 2);
    EXPECT_EQ(c0.basevol->value(), 500);
    EXPECT_EQ(c0.uppervol->value(), 3000);
    EXPECT_EQ(c0.lowervol->value(), 1000);
    EXPECT_EQ(c0.decreasevol->value(), 100);
    EXPECT_TRUE(c0.basevol->isEnabled());

    const SplitCtrlSet &c5 = w->controls(5);
    EXPECT_TRUE(c5.off->isChecked());
    EXPECT_EQ(c5.mode->currentText(), QStringLiteral("固定数量"));
    EXPECT_EQ(c5.basevol->value(), 1000000);
    EXPECT_EQ(c5.uppervol->value(), 1000000);
    EXPECT_EQ(c5.decreasevol->value(), 10000);
    EXPECT_EQ(c5.lowervol->value(), 1000000);
    for (QWidget *e : std::initializer_list<QWidget *>{c5.mode, c5.basevol, c5.uppervol, c5.decreasevol, c5.lowervol})
        EXPECT_FALSE(e->isEnabled());

    // Turning a class on enables its editors and counts as an edit.
    c5.on->setChecked(true);
    EXPECT_TRUE(c5.basevol->isEnabled());
    EXPECT_EQ(w->getModifiedSplitParam().keys(), QList<int>{5});
}

TEST_F(SplitEditor, TheModeShowsItsRows)
{
    w->setSplitParam(builtIn());
    const SplitCtrlSet &c = w->controls(1);
    struct Case
    {
        int mode;
        bool decrease, lower;
    } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    for (const Case &k : cases) {
        c.mode->setCurrentIndex(c.mode->findData(k.mode));
        EXPECT_FALSE(c.uppervol->isHidden()) << k.mode;
        EXPECT_EQ(!c.decreasevol->isHidden(), k.decrease) << k.mode;
        EXPECT_EQ(!c.decreaseLabel->isHidden(), k.decrease) << k.mode;
        EXPECT_EQ(!c.lowervol->isHidden(), k.lower) << k.mode;
        EXPECT_EQ(!c.lowerLabel->isHidden(), k.lower) << k.mode;
    }
}

TEST_F(SplitEditor, TheShownPageIsCheckedWithTheStoresRule)
{
    w->setSplitParam(builtIn());
    w->pageButton(1)->setChecked(true);
    ASSERT_EQ(w->currentPage(), 1);
    const SplitCtrlSet &c = w->controls(3);
    c.on->setChecked(true);
    c.mode->setCurrentIndex(c.mode->findData(1));
    c.uppervol->setValue(100);
    c.decreasevol->setValue(100);
    EXPECT_FALSE(w->judgeCurPageSplitParamValidity());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("科创板市价的拆单参数有误，请重新输入"));
    EXPECT_EQ(seam.infos[0].title, QStringLiteral("提示"));
    c.decreasevol->setValue(99);
    EXPECT_TRUE(w->judgeCurPageSplitParamValidity());

    // Random mode: a lower limit equal to the upper one passes, one above fails.
    c.mode->setCurrentIndex(c.mode->findData(2));
    c.lowervol->setValue(100);
    EXPECT_TRUE(w->judgeCurPageSplitParamValidity());
    c.lowervol->setValue(101);
    EXPECT_FALSE(w->judgeCurPageSplitParamValidity());

    // A volume its box cannot take is refused as typed, never read as the
    // box's last value.
    c.lowervol->setValue(100);
    for (const char *typed : {"1e3", "1,000", "100.5", "-100"}) {
        seam.infos.clear();
        c.uppervol->lineEdit()->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(w->judgeCurPageSplitParamValidity()) << typed;
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text,
                  QStringLiteral("科创板市价的拆单数量“%1”无效，请重新输入！").arg(QLatin1String(typed)));
    }
    c.uppervol->lineEdit()->setText(QStringLiteral("100"));
    EXPECT_TRUE(w->judgeCurPageSplitParamValidity());
}

TEST_F(SplitEditor, EveryEditedClassIsCheckedAndTheFirstBadOneShown)
{
    w->setSplitParam(builtIn());
    const SplitCtrlSet &c = w->controls(4);
    c.mode->setEnabled(true);
    c.mode->setCurrentIndex(c.mode->findData(2));
    c.lowervol->setValue(c.uppervol->value() + 1);
    // Class 4 sits on page 2 while page 0 is shown, and its rule is off:
    // the store would still replace it.
    ASSERT_EQ(w->currentPage(), 0);
    EXPECT_FALSE(w->judgeModifiedSplitParamValidity());
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_TRUE(w->pageButton(2)->isChecked());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("创业板限价的拆单参数有误，请重新输入")});

    c.lowervol->setValue(c.uppervol->value());
    EXPECT_TRUE(w->judgeModifiedSplitParamValidity());
}

TEST_F(SplitEditor, QuantitiesCannotBeZero)
{
    QMap<int, SplitParamField> m = builtIn();
    m[2].basevol = 0;
    m[2].decreasingvol = -3;
    w->setSplitParam(m);
    EXPECT_EQ(w->controls(2).basevol->value(), 1);
    EXPECT_EQ(w->controls(2).decreasevol->value(), 1);
    EXPECT_EQ(w->controls(2).uppervol->maximum(), 999999999);
}

TEST_F(SplitEditor, CollectsOnlyEditedClassesWithAllTheirFields)
{
    QMap<int, SplitParamField> m = builtIn();
    m[1] = SplitParamField{true, 1, 700, 900, 800, 50};
    w->setSplitParam(m);
    w->controls(1).basevol->setValue(701);
    const QMap<int, SplitParamField> edited = w->getModifiedSplitParam();
    ASSERT_EQ(edited.keys(), QList<int>{1});
    const SplitParamField p = edited[1];
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(p.basevol, 701);
    EXPECT_EQ(p.uppervol, 900);
    EXPECT_EQ(p.lowervol, 800);
    EXPECT_EQ(p.decreasingvol, 50);
}

TEST_F(SplitEditor, AResetMarksTheClassesWhoseValuesChange)
{
    QMap<int, SplitParamField> m = builtIn();
    m[0].basevol = 123;
    m[3].enabled = true;
    w->setSplitParam(m);
    w->resetSplitParam(builtIn());
    QList<int> keys = w->getModifiedSplitParam().keys();
    EXPECT_EQ(keys, (QList<int>{0, 3}));
    EXPECT_EQ(w->controls(0).basevol->value(), 1000000);
    EXPECT_TRUE(w->controls(3).off->isChecked());
}

} // namespace
