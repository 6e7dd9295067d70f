/*
 * Checks how table rows become separated text, calling the cell encoders directly and then running
 * whole exports through WindowManager. An export test sets the fixture's save-dialog answer first,
 * because the export asks for it while it runs, then calls exportToFile and reads the result back
 * from the temporary folder. Message boxes are recorded by the seam instead of shown, and the
 * records add up within a test, so a second export's message sits at index 1.
 */
#include "common/LanClock.h"
#include "windowmanager_fixture.h"

#include "shell/TableExport.h"

#include <QDate>
#include <QWidget>

using namespace LOZ_SC_Space;

namespace {

class ExportTest : public lantest::WindowManagerTest
{
protected:
    // Passed as the dialog's parent; with a null parent the export asks for no file name and
    // writes nothing.
    QWidget parent;
    QString gbk(const QByteArray &bytes) { return QTextCodec::codecForName("GBK")->toUnicode(bytes); }
};

} // namespace

TEST(TableExportCells, AwkwardCells)
{
    struct Case
    {
        const char *cell;
        char sep;
        const char *written;
    };
    // Quotes are added when the cell holds the separator in use, a double quote, CR or LF, so
    // "a,b" stays bare under a tab. The apostrophe guard goes on before the quoting: =1,2 first
    // becomes '=1,2 and is then wrapped for its comma. A leading sign is guarded unless the whole
    // cell reads as a number, which is why -3.2% passes and -2+3 does not.
    const Case cases[] = {
        {"600000", ',', "600000"},
        {"", ',', ""},
        {"a,b", ',', "\"a,b\""},
        {"a,b", '\t', "a,b"},
        {"a\tb", '\t', "\"a\tb\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"two\nlines", ',', "\"two\nlines\""},
        {"cr\rhere", '\t', "\"cr\rhere\""},
        {"=SUM(A1:A2)", ',', "'=SUM(A1:A2)"},
        {"+cmd", ',', "'+cmd"},
        {"@foo", ',', "'@foo"},
        {"-2+3", ',', "'-2+3"},
        {"=1,2", ',', "\"'=1,2\""},
        {"-12.50", ',', "-12.50"},
        {"+3", ',', "+3"},
        {"-1,234.5", ',', "\"-1,234.5\""},
        {"-3.2%", ',', "-3.2%"},
        {"中文,名称", ',', "\"中文,名称\""},
        // Leading tabs and line breaks do not hide a formula.
        {"\t=cmd", ',', "'\t=cmd"},
        {"\t\t@foo", '\t', "\"'\t\t@foo\""},
        {"\r=1+1", ',', "\"'\r=1+1\""},
        {"\r\n+cmd", ',', "\"'\r\n+cmd\""},
        {"\t-5", ',', "\t-5"},
        // Data files keep every guard and every digit as it is.
        {"-", ',', "'-"},
        {"000001", ',', "000001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TableExport::encodeCell(QString::fromUtf8(c.cell), QChar(c.sep)), QString::fromUtf8(c.written));
    }
}

// A number-like cell that must stay text is written as a formula yielding a string, and then
// quoted as CSV: 000001 becomes ="000001", whose quotes are doubled inside an outer pair. Leading
// zeros trigger this, but a lone 0 or 0.50 does not. Length does too: 13 digits are wrapped while
// 11 stay bare.
TEST(TableExportCells, ShownTablesKeepWhatTheUserSaw)
{
    const struct
    {
        const char *cell;
        char sep;
        const char *written;
    } cases[] = {
        // The tables' dash for no value is written as shown.
        {"-", ',', "-"},
        {"--", ',', "--"},
        {"--%", ',', "--%"},
        {"-x", ',', "'-x"},
        {"=1+1", ',', "'=1+1"},
        // Digits a spreadsheet would change stay text, as shown.
        {"000001", ',', "\"=\"\"000001\"\"\""},
        {"0012345678", '\t', "\"=\"\"0012345678\"\"\""},
        {"2610000000001", ',', "\"=\"\"2610000000001\"\"\""},
        {"0", ',', "0"},
        {"12345678901", ',', "12345678901"},
        {"0.50", ',', "0.50"},
        {"-12.50", ',', "-12.50"},
        {"A123456789", ',', "A123456789"},
        {"a,b", ',', "\"a,b\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TableExport::encodeTableCell(QString::fromUtf8(c.cell), QChar(c.sep)), QString::fromUtf8(c.written));
    }
}

// The match is case-sensitive and on the whole extension, so .XLS and .xlsx both fall back to the
// comma.
TEST(TableExportCells, SeparatorByExtension)
{
    EXPECT_EQ(TableExport::separatorFor("a/b.xls"), QChar('\t'));
    EXPECT_EQ(TableExport::separatorFor("a/b.XLS"), QChar(','));
    EXPECT_EQ(TableExport::separatorFor("a/b.csv"), QChar(','));
    EXPECT_EQ(TableExport::separatorFor("a/b.xlsx"), QChar(','));
}

TEST_F(ExportTest, WritesGbkRowsAndReportsSuccessAfterTheFileIsComplete)
{
    QVector<QStringList> rows{{"证券代码", "名称", "备注"}, {"600000", "浦发银行", "a,b"}, {"000001", "=1+1", "x\"y"}};
    seam.saveFileAnswer = path("out.csv");
    QByteArray atSuccess;
    // Runs inside the export call, at the moment the box would appear, so content still buffered
    // then would be missing from atSuccess.
    seam.onInfo = [&](const lantest::RecordingSeam::Info &) { atSuccess = readFile("out.csv"); };

    wm->exportToFile(QStringLiteral("委托"), rows, &parent);

    // The header row goes through the same encoding as the data, and the last row also ends in
    // CRLF.
    const QString expected =
        QStringLiteral("证券代码,名称,备注\r\n600000,浦发银行,\"a,b\"\r\n\"=\"\"000001\"\"\",'=1+1,\"x\"\"y\"\r\n");
    EXPECT_EQ(gbk(readFile("out.csv")), expected);
    // Stops the test on a wrong count, since indexing an empty vector below would be out of range.
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("数据导出成功，文件已保存！"));
    EXPECT_EQ(gbk(atSuccess), expected) << "the file is complete when success is shown";
    // The expected name takes its day from LanClock, the clock the proposed name has to agree
    // with.
    EXPECT_EQ(seam.proposedPath,
              path(QStringLiteral("表格导出/委托_") + LanClock::currentDate().toString("yyyyMMdd") + ".csv"));
    EXPECT_EQ(seam.filters, QStringLiteral("CSV files (*.csv);;Excel files (*.xls)"));
    // The proposed folder exists even though the answer sent the file elsewhere.
    EXPECT_TRUE(QDir(path("表格导出")).exists());
}

TEST_F(ExportTest, CharactersBeyondGbkAreKeptAndGbkOnesKeepTheirBytes)
{
    const QString beyond = QStringLiteral("\U00020000\U0001F600\u20AC");   // Ext. B ideograph, emoji, euro sign
    QVector<QStringList> rows{{QStringLiteral("证券代码"), beyond}};
    seam.saveFileAnswer = path("wide.csv");
    wm->exportToFile(QStringLiteral("t"), rows, &parent);
    const QByteArray bytes = readFile("wide.csv");
    // A question mark is what a codec usually writes for a character it cannot encode. No
    // multi-byte GB18030 sequence contains that byte, so finding one here would mean a lost
    // character.
    EXPECT_FALSE(bytes.contains('?'));
    // GB18030 extends GBK with four-byte sequences, which the first two characters need.
    EXPECT_EQ(QTextCodec::codecForName("GB18030")->toUnicode(bytes), QStringLiteral("证券代码,") + beyond + "\r\n");
    EXPECT_TRUE(bytes.startsWith(QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("证券代码,"))));
}

TEST_F(ExportTest, TabSeparatedOnlyForLowerCaseXls)
{
    QVector<QStringList> rows{{"a", "b,c", "d\te"}};
    seam.saveFileAnswer = path("t.xls");
    wm->exportToFile("t", rows, &parent);
    // Switching the separator swaps which cell needs quotes: here the one with the tab, below the
    // one with the comma.
    EXPECT_EQ(readFile("t.xls"), QByteArray("a\tb,c\t\"d\te\"\r\n"));

    seam.saveFileAnswer = path("t.XLS");
    wm->exportToFile("t", rows, &parent);
    EXPECT_EQ(readFile("t.XLS"), QByteArray("a,\"b,c\",d\te\r\n"));
}

TEST_F(ExportTest, ANameTypedWithoutExtensionTakesThatOfTheChosenFormat)
{
    const struct
    {
        const char *filter, *file, *text;
    } cases[] = {{"CSV files (*.csv)", "plain.csv", "a,b\r\n"}, {"Excel files (*.xls)", "plain.xls", "a\tb\r\n"}};
    const QVector<QStringList> rows{{"a", "b"}};
    seam.saveFileAnswer = path("plain");   // typed without an extension
    for (const auto &c : cases) {
        // The seam hands this back through the dialog's selected-filter argument, which decides
        // the extension added to the bare name.
        seam.selectedFilterAnswer = QString::fromLatin1(c.filter);
        // Gives each round the same rows, whatever the call does with its argument.
        QVector<QStringList> copy = rows;
        wm->exportToFile("t", copy, &parent);
        EXPECT_EQ(readFile(c.file), QByteArray(c.text)) << c.file;
    }
    EXPECT_FALSE(QFile::exists(path("plain")));
}

TEST_F(ExportTest, NothingHappensWithoutParentOrWhenCancelled)
{
    QVector<QStringList> rows{{"a"}};
    seam.saveFileAnswer = path("never.csv");
    wm->exportToFile("t", rows, nullptr);
    EXPECT_FALSE(QFile::exists(path("never.csv")));
    // The seam stores the proposed path whenever the dialog is asked for, so an empty one proves
    // it was not reached.
    EXPECT_TRUE(seam.proposedPath.isEmpty()) << "no dialog without a parent";

    // An empty name is how a Qt save dialog reports that the user cancelled.
    seam.saveFileAnswer.clear();
    wm->exportToFile("t", rows, &parent);
    EXPECT_TRUE(seam.infos.isEmpty());
}

TEST_F(ExportTest, UnwritableTargetReportsFailureAndKeepsOldFile)
{
    writeFile("old.csv", QByteArray("previous\r\n"));
    QVector<QStringList> rows{{"new"}};

    // A folder in the way of the file.
    QDir().mkpath(path("blocked.csv"));
    // A directory cannot be opened for writing, which makes the export fail without relying on
    // file permissions.
    seam.saveFileAnswer = path("blocked.csv");
    wm->exportToFile("t", rows, &parent);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("导出失败，该文件已打开，请关闭文件后重试。"));

    // A missing folder: nothing is created and the failure is reported.
    seam.saveFileAnswer = path("no/such/dir/x.csv");
    wm->exportToFile("t", rows, &parent);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.infos[1].text, QStringLiteral("导出失败，该文件已打开，请关闭文件后重试。"));
    EXPECT_FALSE(QFile::exists(path("no/such/dir/x.csv")));
    EXPECT_EQ(readFile("old.csv"), QByteArray("previous\r\n"));
}
