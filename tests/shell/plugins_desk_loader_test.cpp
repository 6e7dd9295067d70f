#include "shell/DeskLoader.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleDlgColumn.h"
#include "shell/ISubModuleWidInsert.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVariant>
#include <QMetaMethod>

#include <functional>

using namespace LOZ_SC_Space;

namespace {

// A program folder with the test desk installed under some desk names.
class DeskLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(submodule()));
        loader.setProgramFolderFn([this] { return dir.path(); });
        loader.setLogFn([this](const QString &line) { logged << line; });
    }
    QString submodule() const { return dir.path() + QStringLiteral("/data/submodule"); }
    void install(const QString &module)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_TEST_DESK_FILE), submodule() + "/lib" + module + ".so"));
    }

    QTemporaryDir dir;
    DeskLoader loader;
    QStringList logged;
};

TEST_F(DeskLoaderTest, FactoryBuildsPanelWithItsArgumentsAndParent)
{
    install("EntryDesk");
    QWidget host;
    ISubModuleWid *w = loader.createInsertWid(7, 0, &host);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parent(), &host);
    EXPECT_EQ(w->property("udID").toInt(), 7);
    EXPECT_EQ(w->property("subwinType").toInt(), 0);
    // The interface's type information lives in Lancore, so the desk's
    // panel casts on this side of the boundary.
    auto *insert = dynamic_cast<ISubModuleWidInsert *>(w);
    ASSERT_NE(insert, nullptr);
    EXPECT_NE(qobject_cast<ISubModuleWidInsert *>(w), nullptr);
    insert->setSecurityKey("600000_1");
    EXPECT_EQ(insert->getSecurityKey(), "600000_1");
    w->initContent();
    EXPECT_TRUE(w->property("initialised").toBool());
    // Defaults of the interface.
    EXPECT_TRUE(w->judgeCanClose());
    EXPECT_FALSE(w->detectStgyRunning());
    EXPECT_FALSE(w->needExtraWidth());
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(DeskLoaderTest, RepeatedCallsGiveDistinctPanelsFromOneLibrary)
{
    install("WorkingDesk");
    QWidget host;
    ISubModuleWid *a = loader.createOrderWid(1, 1, &host);
    ISubModuleWid *b = loader.createOrderWid(1, 1, &host);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // One library: both panels share the desk's meta-object.
    EXPECT_EQ(a->metaObject(), b->metaObject());
}

TEST_F(DeskLoaderTest, DialogFactoryGivesDialog)
{
    install("AlgoDesk");
    QWidget host;
    ISubModuleDlg *d = loader.createAddStrategyWid(1, 20, &host);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->judgeCanClose()); // the desk's override runs
}

TEST_F(DeskLoaderTest, FailuresGiveNullAndTheirMessage)
{
    install("AlgoDesk");
    QFile junk(submodule() + "/libCashDesk.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();

    struct Case
    {
        std::function<ISubModuleWid *()> call;
        QString prefix;  // empty: null without a message
    };
    QWidget host;
    const Case cases[] = {
        {[&] { return loader.createTradeWid(1, 2, &host); }, QStringLiteral("动态库FillsDesk.dll加载失败, ")},
        {[&] { return loader.createTransferFundWid(1, 9, &host); }, QStringLiteral("动态库CashDesk.dll加载失败, ")},
        {[&] { return loader.createStrategyMainWid(1, 18, &host); },
         QStringLiteral("函数CreateISubModuleWid_StrategyMainWid获取失败, ")},
        {[&] { return loader.createSubModuleWid("../AlgoDesk", "CreateISubModuleWid_OrderWid", 1, 1, &host); },
         QStringLiteral("动态库../AlgoDesk.dll加载失败, ")},
    };
    for (const Case &c : cases) {
        logged.clear();
        EXPECT_EQ(c.call(), nullptr) << c.prefix.toStdString();
        ASSERT_EQ(logged.size(), 1) << c.prefix.toStdString();
        EXPECT_TRUE(logged.first().startsWith(c.prefix)) << logged.first().toStdString();
        EXPECT_GT(logged.first().size(), c.prefix.size()) << "the loader's own error follows";
    }
}

TEST_F(DeskLoaderTest, MessagesDoNotDependOnTheLocaleCodec)
{
    // A program folder whose name is not ASCII; the loader's own error names
    // the file, and must not be decoded with whatever codec the locale gives.
    const QString folder = dir.path() + QStringLiteral("/岚鸥舟");
    ASSERT_TRUE(QDir().mkpath(folder + "/data/submodule"));
    loader.setProgramFolderFn([folder] { return folder; });
    QTextCodec *const before = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const ISubModuleWid *w = loader.createOrderWid(1, 1, nullptr);
    QTextCodec::setCodecForLocale(before);
    EXPECT_EQ(w, nullptr);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().startsWith(QStringLiteral("动态库WorkingDesk.dll加载失败, ")));
    EXPECT_TRUE(logged.first().contains(folder)) << logged.first().toStdString();
}

TEST(PluginInterfaces, OnlyTheDialogsHaveSignalsOfTheirOwn)
{
    // The operations are plain virtual functions; the dialogs add their
    // signals and nothing else to the meta-object.
    struct Case
    {
        const QMetaObject *meta;
        const QMetaObject *base;
        QStringList methods;
    };
    const Case cases[] = {
        {&ISubModuleWid::staticMetaObject, &QWidget::staticMetaObject, {}},
        {&ISubModuleWidInsert::staticMetaObject, &ISubModuleWid::staticMetaObject, {}},
        {&ISubModuleDlg::staticMetaObject, &QWidget::staticMetaObject,
         {"signal_pushbutton_ok()", "signal_pushbutton_cancel()"}},
        {&ISubModuleDlgColumn::staticMetaObject, &ISubModuleDlg::staticMetaObject,
         {"signal_SettingColumn_UpdateTableHeader(QString)"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.meta->superClass(), c.base) << c.meta->className();
        QStringList own;
        for (int i = c.meta->methodOffset(); i < c.meta->methodCount(); ++i) {
            const QMetaMethod m = c.meta->method(i);
            EXPECT_EQ(m.methodType(), QMetaMethod::Signal) << m.methodSignature().constData();
            own << QString::fromLatin1(m.methodSignature());
        }
        EXPECT_EQ(own, c.methods) << c.meta->className();
    }
}

TEST_F(DeskLoaderTest, FactoryRefusalIsSilent)
{
    install("EntryDesk");
    EXPECT_EQ(loader.createInsertWid(0, 0, nullptr), nullptr);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(DeskLoaderTest, DeskPresenceIsAFileCheckOnly)
{
    install("EntryDesk");
    QFile junk(submodule() + "/libCashDesk.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.close();
    ASSERT_TRUE(QDir().mkpath(submodule() + "/libDealDesk.so")); // a folder is not a desk

    EXPECT_TRUE(loader.isSubModuleDllExists("EntryDesk"));
    EXPECT_TRUE(loader.isSubModuleDllExists("CashDesk"));
    EXPECT_FALSE(loader.isSubModuleDllExists("DealDesk"));
    EXPECT_FALSE(loader.isSubModuleDllExists("FillsDesk"));
    EXPECT_FALSE(loader.isSubModuleDllExists("../submodule/EntryDesk"));
    EXPECT_FALSE(loader.isSubModuleDllExists(""));
}

TEST_F(DeskLoaderTest, LibraryFolderFollowsEngineBinding)
{
    const QString base = QDir::cleanPath(dir.path());
    loader.setMyDllDirectorySubModule();
    EXPECT_EQ(loader.currentDllDirectory(), base + "/data/submodule");

    loader.setMyDllDirectory("\\data\\api\\twap");
    EXPECT_EQ(loader.currentDllDirectory(), base + "/data/api/twap");
    EXPECT_EQ(loader.engineLibraryPath("PaceEngine"), base + "/data/api/twap/libPaceEngine.so");

    // A sub-path that climbs out of the program folder is refused and the
    // folder in force stays.
    loader.setMyDllDirectory("\\data\\..\\..\\etc");
    EXPECT_EQ(loader.currentDllDirectory(), base + "/data/api/twap");
    EXPECT_EQ(loader.engineLibraryPath("../PaceEngine"), "");

    loader.restoreMyDllDirectory();
    EXPECT_EQ(loader.currentDllDirectory(), "");
    EXPECT_EQ(loader.engineLibraryPath("PaceEngine"), "");
}

} // namespace
