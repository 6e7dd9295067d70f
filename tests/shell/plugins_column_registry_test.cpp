#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "table/TableHeader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace LOZ_SC_Space;

namespace {

class TestHeader : public TableHeader
{
public:
    TestHeader(const QString &id, const QList<QPair<QString, int>> &cols) : TableHeader(id)
    {
        int n = 0;
        for (const auto &c : cols)
            addColumn(n++, c.first, c.second, Qt::AlignCenter, true);
        initUserColumn();
    }
    QString getColumnValueDisplayRole(int, std::any, UserData *) override { return QString(); }
    QVariant getColumnValueUserRole(int, std::any, UserData *) override { return QVariant(); }
};

TestHeader *twoColumns(const QString &id)
{
    return new TestHeader(id, {{QStringLiteral("委托时间"), 100}, {QStringLiteral("证券代码"), 100}});
}

class ColumnFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WindowManager::setProgramDirectory(dir.path());
    }
    void TearDown() override { WindowManager::setProgramDirectory(QString()); }
    QString path() const { return dir.path() + "/TableHeader.json"; }
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray &bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    TableColumnRegistry reg;
};

TEST_F(ColumnFile, WrittenExactlyInTheFileLayout)
{
    TestHeader *h = twoColumns("THStockOrder");
    ASSERT_FALSE(reg.initTableHeader("THStockOrder", h));
    h->getShowColumns().at(1)->width = 120;
    reg.saveColsToJson(1, path());
    const QByteArray expected = QStringLiteral(
        "{\n"
        "\t\"THStockOrder\":[\n"
        "\t\t{\"ID\":0, \"Name\":\"委托时间\", \"Width\":100},\n"
        "\t\t{\"ID\":1, \"Name\":\"证券代码\", \"Width\":120}\n"
        "\t]\n"
        "}").toUtf8();
    EXPECT_EQ(read(), expected);
}

TEST_F(ColumnFile, OnlyTheKindsRegisteredTablesInIdOrder)
{
    for (const char *id : {"THStockTradeSummary", "THStockCreditOrderAction", "THCreditOrder", "THStockCIPosition",
                           "THStockPRETFFile", "THCreditPRETFFile", "THCreditReqCreditDebt"})
        reg.initTableHeader(id, new TestHeader(id, {{"A", 50}}));
    reg.initTableHeader("THStockPosition", new TestHeader("THStockPosition", {}));
    reg.saveColsToJson(1, path());
    const QByteArray expected =
        "{\n"
        "\t\"THStockCIPosition\":[\n\t\t{\"ID\":0, \"Name\":\"A\", \"Width\":50}\n\t],\n"
        "\t\"THStockCreditOrderAction\":[\n\t\t{\"ID\":0, \"Name\":\"A\", \"Width\":50}\n\t],\n"
        "\t\"THStockPRETFFile\":[\n\t\t{\"ID\":0, \"Name\":\"A\", \"Width\":50}\n\t],\n"
        "\t\"THStockPosition\":[\n\n\t],\n"
        "\t\"THStockTradeSummary\":[\n\t\t{\"ID\":0, \"Name\":\"A\", \"Width\":50}\n\t]\n"
        "}";
    EXPECT_EQ(read(), expected);

    // An option file keeps no table, whatever it held before.
    QFile option(dir.path() + "/option.json");
    ASSERT_TRUE(option.open(QIODevice::WriteOnly));
    option.write("{\"THStockOrder\":[{\"ID\":1,\"Name\":\"n\",\"Width\":50}]}");
    option.close();
    reg.saveColsToJson(3, option.fileName());
    ASSERT_TRUE(option.open(QIODevice::ReadOnly));
    EXPECT_EQ(option.readAll(), QByteArray("{\n\n}"));
}

TEST_F(ColumnFile, TablesNotShownThisRunKeepTheirStoredColumns)
{
    // Pieces of tables the kind does not keep (another kind's, unknown ones)
    // are dropped; the kind's own tables keep theirs.
    write("{\n"
          "\t\"THCreditOrder\":[\n\t\t{\"ID\":2, \"Name\":\"y\", \"Width\":70}\n\t],\n"
          "\t\"THMyOwnTable\":[\n\t\t{\"ID\":5, \"Name\":\"x\", \"Width\":60}\n\t],\n"
          "\t\"THStockOrder\":[\n\t\t{\"ID\":1, \"Name\":\"old\", \"Width\":80}\n\t],\n"
          "\t\"THStockPosition\":[\n\t\t{\"ID\":3, \"Name\":\"盈亏\", \"Width\":90},\n\t\t{\"ID\":9, \"Name\":\"最新价\", \"Width\":70}\n\t]\n"
          "}");
    reg.initTableHeader("THStockOrder", twoColumns("THStockOrder"));
    reg.saveColsToJson(1, path());
    const QByteArray expected = QStringLiteral(
        "{\n"
        "\t\"THStockOrder\":[\n\t\t{\"ID\":0, \"Name\":\"委托时间\", \"Width\":100},\n"
        "\t\t{\"ID\":1, \"Name\":\"证券代码\", \"Width\":100}\n\t],\n"
        "\t\"THStockPosition\":[\n\t\t{\"ID\":3, \"Name\":\"盈亏\", \"Width\":90},\n\t\t{\"ID\":9, \"Name\":\"最新价\", \"Width\":70}\n\t]\n"
        "}").toUtf8();
    EXPECT_EQ(read(), expected);
}

// A panel's own column set is written from the copy it keeps; a stored
// piece of a panel table not opened this run stays; a kind keeps the
// algorithm desks' tables of either spot kind unless the id names the other
// one, and the option kind its own main tables.
TEST_F(ColumnFile, PanelTablesAreWrittenFromTheirCopiesAndKeptWhenNotShown)
{
    write("{\n"
          "\t\"THCreditHistoryOrder\":[\n\t\t{\"ID\":1, \"Name\":\"c\", \"Width\":70}\n\t],\n"
          "\t\"THIcebergMainTask\":[\n\t\t{\"ID\":2, \"Name\":\"m\", \"Width\":61}\n\t],\n"
          "\t\"THStockHistoryOrder\":[\n\t\t{\"ID\":3, \"Name\":\"h\", \"Width\":62}\n\t]\n"
          "}");
    ColProperty narrowed;
    narrowed.id = 4;
    narrowed.name = QStringLiteral("证券名称");
    narrowed.width = 52;
    reg.keepColumns(1, "THStrategyStockOrder", {narrowed});
    reg.keepColumns(1, "THStrategyCreditOrder", {narrowed});   // the other kind's: not this file's
    reg.saveColsToJson(1, path());
    const QByteArray expected = QStringLiteral(
        "{\n"
        "\t\"THIcebergMainTask\":[\n\t\t{\"ID\":2, \"Name\":\"m\", \"Width\":61}\n\t],\n"
        "\t\"THStockHistoryOrder\":[\n\t\t{\"ID\":3, \"Name\":\"h\", \"Width\":62}\n\t],\n"
        "\t\"THStrategyStockOrder\":[\n\t\t{\"ID\":4, \"Name\":\"证券名称\", \"Width\":52}\n\t]\n"
        "}").toUtf8();
    EXPECT_EQ(read(), expected);

    const struct
    {
        int kind;
        const char *id;
        bool kept;
    } cases[] = {
        {1, "THStockOrder", true},          {1, "THStockPRETFFile", true},       {1, "THStrategyExecution", true},
        {1, "THTrigOrdTask", true},         {1, "THCreditCIPosition", false},    {1, "THGridOrdCreditOrder", false},
        {2, "THCreditReqCreditDebt", true}, {2, "THStrategyExecution", true},    {2, "THSchedOrdStockOrder", false},
        {2, "THStockPRETFFile", false},     {2, "THStockCreditOrderAction", true}, {3, "THSOptionOrder", true},
        {3, "THSOptionNPosition", true},    {3, "THStockOrder", false},          {3, "THStrategyExecution", false},
        {1, "THMyOwnTable", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableColumnRegistry::kindKeepsTable(c.kind, QString::fromLatin1(c.id)), c.kept) << c.kind << " " << c.id;
}

TEST_F(ColumnFile, AwkwardTitlesStayValidJson)
{
    const QString title = QStringLiteral("a\"b\\c\td\ne\x01");
    reg.initTableHeader("THStockOrder", new TestHeader("THStockOrder", {{title, 40}}));
    reg.saveColsToJson(1, path());
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(read(), &err);
    ASSERT_EQ(err.error, QJsonParseError::NoError) << read().toStdString();
    EXPECT_EQ(doc.object().value("THStockOrder").toArray().at(0).toObject().value("Name").toString(), title);
    EXPECT_TRUE(read().contains("\"Name\":\"a\\\"b\\\\c\\td\\ne\\u0001\""));
}

TEST_F(ColumnFile, FailedWriteLeavesFileAndCache)
{
    write("{\"THStockOrder\":[]}");
    EXPECT_EQ(reg.getListColsConfigRootObj(1, path()).keys(), QStringList{"THStockOrder"});
    reg.initTableHeader("THStockOrder", twoColumns("THStockOrder"));
    const QString blocked = dir.path() + "/nothere/TableHeader.json";
    QStringList logged;
    reg.setLogFn([&](const QString &line) { logged << line; });
    EXPECT_FALSE(reg.saveColsToJson(1, blocked));
    EXPECT_FALSE(QFile::exists(blocked));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(blocked)) << "a failed save is logged";
    EXPECT_TRUE(reg.colsConfigLoaded().value(1));
    EXPECT_EQ(read(), QByteArray("{\"THStockOrder\":[]}"));
}

TEST_F(ColumnFile, AFileThatCannotBeReadIsNeverReplaced)
{
    QStringList logged;
    reg.setLogFn([&](const QString &line) { logged << line; });
    reg.initTableHeader("THStockOrder", twoColumns("THStockOrder"));
    const QByteArray trailingComma =
        "{\n\t\"THStockPosition\":[\n\t\t{\"ID\":3, \"Name\":\"盈亏\", \"Width\":90},\n\t]\n}";
    struct Case
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {{"a hand edit's trailing comma", trailingComma},
                 {"over the size bound", QByteArray(16 * 1024 * 1024 + 1, ' ')}};
    for (const Case &c : cases) {
        write(c.bytes);
        logged.clear();
        EXPECT_FALSE(reg.saveColsToJson(1, path())) << c.what;
        EXPECT_EQ(read(), c.bytes) << c.what;
        ASSERT_EQ(logged.size(), 1) << c.what;
        EXPECT_TRUE(logged[0].contains(path())) << c.what;
    }

    // A FIFO in its place neither blocks the save nor is replaced.
    QFile::remove(path());
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(path()).constData(), 0600));
    EXPECT_FALSE(reg.getListColsConfigRootObj(1, path()).contains("THStockOrder"));
    EXPECT_FALSE(reg.saveColsToJson(1, path()));
    struct stat st{};
    ASSERT_EQ(0, ::lstat(QFile::encodeName(path()).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A missing file is simply written.
    QFile::remove(path());
    EXPECT_TRUE(reg.saveColsToJson(1, path()));
    EXPECT_TRUE(read().contains("THStockOrder"));
}

// A link, at the file or at a folder of its path, is neither read nor
// written through, nor replaced: the file is told as unreadable when loaded
// and again at the save, which keeps it.
TEST_F(ColumnFile, ALinkOnItsPathIsNeitherFollowedNorReplaced)
{
    QTemporaryDir outside;
    const QString victim = outside.path() + "/TableHeader.json";
    const QByteArray theirs = "{\"THStockOrder\":[{\"ID\":1, \"Name\":\"theirs\", \"Width\":50}]}";
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs);
    }
    ASSERT_TRUE(QDir(dir.path()).mkpath("data/layout"));
    const QString linkedFolder = dir.path() + "/data/layout/stock";
    struct Case
    {
        const char *what;
        QString link;
        QString target;
        QString file;
        const char *why;
    } cases[] = {
        {"a link at the file", path(), victim, path(), "它是一个链接，不是普通文件"},
        {"a link at its folder", linkedFolder, outside.path(), linkedFolder + "/TableHeader.json", "路径中的文件夹"},
    };
    struct Fault
    {
        TableColumnRegistry::FileFault kind;
        QString path;
        QString why;
    };
    QList<Fault> faults;
    reg.setFaultFn([&](TableColumnRegistry::FileFault kind, const QString &p, const QString &why) {
        faults.append({kind, p, why});
    });
    reg.initTableHeader("THStockOrder", twoColumns("THStockOrder"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        faults.clear();
        ASSERT_TRUE(QFile::link(c.target, c.link));
        EXPECT_TRUE(reg.getListColsConfigRootObj(1, c.file).isEmpty());
        EXPECT_FALSE(reg.saveColsToJson(1, c.file));
        ASSERT_EQ(faults.size(), 2);
        EXPECT_EQ(faults[0].kind, TableColumnRegistry::FileFault::Unread);
        EXPECT_EQ(faults[1].kind, TableColumnRegistry::FileFault::UnreadAtSave);
        for (const Fault &f : faults) {
            EXPECT_EQ(f.path, c.file);
            EXPECT_TRUE(f.why.contains(QString::fromUtf8(c.why))) << f.why.toStdString();
        }
        EXPECT_TRUE(QFileInfo(c.link).isSymLink());
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), theirs);
        ASSERT_TRUE(QFile::remove(c.link));
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList("TableHeader.json"));
}

TEST_F(ColumnFile, LoadingCachesPerKindUntilTheNextWrite)
{
    // Missing file (a first run): empty root, tried again next time, and
    // nothing said about it.
    static QStringList said;
    said.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { said << text; });
    EXPECT_TRUE(reg.getListColsConfigRootObj(1, path()).isEmpty());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_FALSE(reg.colsConfigLoaded().value(1));
    write("{\"THStockOrder\":[{\"ID\":1,\"Name\":\"n\",\"Width\":50}]}");
    EXPECT_TRUE(reg.getListColsConfigRootObj(1, path()).contains("THStockOrder"));

    // Loaded: later changes on disk are not seen...
    write("{\"THStockPosition\":[]}");
    EXPECT_FALSE(reg.getListColsConfigRootObj(1, path()).contains("THStockPosition"));
    // ...until a write, after which the file is read again.
    reg.saveColsToJson(1, path());
    EXPECT_FALSE(reg.colsConfigLoaded().value(1));
    EXPECT_TRUE(reg.getListColsConfigRootObj(1, path()).contains("THStockPosition"));

    // A parse error keeps the cached root and is retried; an array root
    // loads as an empty object.
    write("{ broken");
    EXPECT_FALSE(reg.LoadColsFromJson(2, path()));
    EXPECT_TRUE(reg.getListColsConfigRootObj(2, path()).isEmpty());
    EXPECT_FALSE(reg.colsConfigLoaded().value(2));
    write("[1, 2]");
    EXPECT_TRUE(reg.getListColsConfigRootObj(2, path()).isEmpty());
    EXPECT_TRUE(reg.colsConfigLoaded().value(2));
}

TEST(ColumnRegistry, RegistersOncePerTableId)
{
    TableColumnRegistry reg;
    int built = 0;
    ASSERT_TRUE(TableColumnRegistry::registerBuiltinTableHeader("THStockTradeDetail", [&built] {
        ++built;
        return twoColumns("THStockTradeDetail");
    }));
    EXPECT_FALSE(TableColumnRegistry::registerBuiltinTableHeader("THNotBuiltIn", [] { return nullptr; }));

    EXPECT_FALSE(reg.initTableHeader("THStockTradeDetail", nullptr));
    EXPECT_EQ(built, 1);
    TableHeader *first = reg.tableHeader("THStockTradeDetail");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(reg.initTableHeader("THStockTradeDetail", nullptr));
    EXPECT_EQ(built, 1);

    TestHeader spare("THStockTradeDetail", {});
    EXPECT_TRUE(reg.initTableHeader("THStockTradeDetail", &spare));
    EXPECT_EQ(reg.tableHeader("THStockTradeDetail"), first) << "a second header is not used";

    // Unknown id without a header: nothing registered.
    EXPECT_FALSE(reg.initTableHeader("THUnknown", nullptr));
    EXPECT_FALSE(reg.tableHeaders().contains("THUnknown"));

    // A lookup that left an empty entry is replaced by a real header.
    reg.tableHeaders()["THStockCreditOrderAction"];
    EXPECT_FALSE(reg.initTableHeader("THStockCreditOrderAction", twoColumns("THStockCreditOrderAction")));
    EXPECT_NE(reg.tableHeader("THStockCreditOrderAction"), nullptr);
}

} // namespace
