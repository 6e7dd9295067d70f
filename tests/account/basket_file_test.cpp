// The basket file: its exact bytes, the reader's checks and messages, and
// that every row written reads back.

#include "files_fixture.h"

#include "account/BasketName.h"
#include "common/Util.h"

#include <QDir>
#include <QFileInfo>

using namespace LOZ_SC_Space;
using namespace filestest;

namespace {

// Drives the basket writer and reader through the shared account store and compares file bytes,
// counts, messages and the resulting baskets with literal expectations. A typical test fills the
// basket list by hand or from a small file in the temporary folder, calls the store, then turns
// the list into text with describe() and compares that. Reads append to the list that baskets()
// returns, so a test that reads back what it wrote must take its snapshot and call clearBaskets()
// first. Two forms of the store's calls are covered: one takes an 8-bit path, the other a QString
// with an error text or a report.
class BasketFileTest : public FilesTest
{
protected:
    // The list holds the raw pointer and clearBaskets() deletes it, so the returned pointer is
    // only for adding members and must not be used after that call. Duplicate ids are not checked
    // here.
    BasketField *addBasket(int id, const QString &name)
    {
        auto *b = new BasketField;
        b->BasketID = id;
        b->BasketName = name;
        baskets().append(b);
        return b;
    }
    // SecurityName is left unset, so describe() shows an empty name for a member added here, while
    // a member read from a file carries the name the account knows. Tests that compare the two
    // have to allow for this.
    static void addSecurity(BasketField *b, const QString &id, char exchange, int amount, int volume, int weight,
                            double price)
    {
        auto *s = new BasketSecurityField;
        s->SecurityID = id;
        s->ExchangeID = exchange;
        s->OrderAmount = amount;
        s->OrderVolume = volume;
        s->FundWeight = weight;
        s->LimitPrice = price;
        b->securities.append(s);
    }
    // Clearing the list drops only the pointers, so the baskets are deleted first, while the list
    // can still reach them.
    void clearBaskets()
    {
        qDeleteAll(baskets());
        baskets().clear();
    }

    struct ReadResult
    {
        int good = 0;
        int bad = 0;
        QStringList messages;
    };
    // Goes through the 8-bit overload, which hands back its messages as one GBK string with a
    // newline between them. The counts start at zero, so they cover this read alone.
    ReadResult read(int basketID, const QString &file)
    {
        ReadResult r;
        std::string messages;
        store->ReadBasketFromFile(basketID, QFile::encodeName(file).toStdString(), r.good, r.bad, messages);
        // Splitting an empty string would give a list with one empty entry, and a read without
        // messages would then look as if it had one.
        if (!messages.empty())
            r.messages = fromGbk(messages).split(QLatin1Char('\n'));
        return r;
    }
    // The same in.csv is overwritten on each call. That is harmless because the read is finished
    // before the next call, and what was read lives on in the basket list.
    ReadResult readBytes(int basketID, const QByteArray &bytes)
    {
        const QString file = path(QStringLiteral("in.csv"));
        EXPECT_TRUE(writeAll(file, bytes));
        return read(basketID, file);
    }
    ReadResult readText(int basketID, const QString &text) { return readBytes(basketID, gbk(text)); }

    // "id|name|exchange+code amount volume weight price;..." per basket.
    QStringList describe()
    {
        QStringList out;
        for (const BasketField *b : baskets()) {
            QString line = QStringLiteral("%1|%2|").arg(b->BasketID).arg(b->BasketName);
            // Exchange and code are printed without a gap, so exchange '1' with 600000 becomes
            // 1600000. The security name follows the code, and when it is empty two spaces stand
            // side by side. An unset exchange prints as 0 rather than putting a NUL into the text.
            for (const BasketSecurityField *s : b->securities)
                line += QStringLiteral("%1%2 %3 %4 %5 %6 %7;")
                            .arg(QLatin1Char(s->ExchangeID ? s->ExchangeID : '0'))
                            .arg(s->SecurityID, s->SecurityName)
                            .arg(s->OrderAmount)
                            .arg(s->OrderVolume)
                            .arg(s->FundWeight)
                            .arg(s->LimitPrice);
            out << line;
        }
        return out;
    }
};

// The id passed to the writer picks the layout. With -1 or 0 the rows start with basket id and
// name and prices have three decimals; with a positive id those two columns are gone and prices
// have six.
TEST_F(BasketFileTest, AllBasketsAreWrittenByteForByte)
{
    BasketField *a = addBasket(3, QStringLiteral("我的篮子"));
    addSecurity(a, "600000", '1', 0, 1000, 1, 10.5);
    addSecurity(a, "830799", '4', 5000, 200, 3, 0);
    addBasket(4, QStringLiteral("空篮子"));  // no members: no row
    BasketField *b = addBasket(6, QStringLiteral("港股"));
    // The fourth decimal shows the rounding of the list layout: 350.1234 is written as 350.123.
    // The exchange character becomes a two-letter prefix, here '3' to HK, and above '1' to SH and
    // '4' to BJ.
    addSecurity(b, "00700", '3', 1, 2, 3, 350.1234);

    const QString file = path(QStringLiteral("basketlist.csv"));
    store->WriteBasketToFile(-1, QFile::encodeName(file).toStdString());
    EXPECT_EQ(readAll(file), gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                                "3,我的篮子,SH600000,0,1000,1,10.500\r\n"
                                                "3,我的篮子,BJ830799,5000,200,3,0.000\r\n"
                                                "6,港股,HK00700,1,2,3,350.123\r\n")));

    store->WriteBasketToFile(3, QFile::encodeName(file).toStdString());
    EXPECT_EQ(readAll(file), gbk(QStringLiteral("证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                                "SH600000,0,1000,1,10.500000\r\n"
                                                "BJ830799,5000,200,3,0.000000\r\n")));

    // An id that no basket has still produces a file, with the header of the single-basket layout
    // and no rows.
    store->WriteBasketToFile(99, QFile::encodeName(file).toStdString());
    EXPECT_EQ(readAll(file), gbk(QStringLiteral("证券代码,委托金额,委托数量,资金权重,限定价格\r\n")));

    clearBaskets();
    store->WriteBasketToFile(0, QFile::encodeName(file).toStdString());
    EXPECT_EQ(readAll(file), gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n")));
}

// Two separate rules are at work. A name with a comma, quote or line break is put in quotes and
// its inner quotes are doubled; a name a spreadsheet could take for a formula gets a leading
// apostrophe. The reader has to undo both, in the reverse order.
TEST_F(BasketFileTest, NamesAreQuotedAndGuardedSoThatEveryRowReadsBack)
{
    const QStringList names = {QStringLiteral("科技,医药"),   QStringLiteral("两行\r\n名称"),
                               QStringLiteral("引号\"里"),    QStringLiteral("=HYPERLINK(\"x\")"),
                               QStringLiteral("@SUM(1)"),     QStringLiteral("'已有撇号"),
                               QStringLiteral("'=1+1"),       QStringLiteral("-5"),
                               QStringLiteral("+不是数字"),   QStringLiteral("普通")};
    int id = 2;
    for (const QString &name : names) {
        // Ids run from 2 in list order, which ties the byte checks below to the names: id 5 is the
        // HYPERLINK name, id 9 is -5. Reordering the names means renumbering those checks.
        BasketField *b = addBasket(id++, name);
        addSecurity(b, "600000", '1', 1, 100, 1, 9.9);
        addSecurity(b, "00700", '3', 0, 1000, 1, 0);
    }
    const QString file = path(QStringLiteral("basketlist.csv"));
    ASSERT_TRUE(store->WriteBasketToFile(-1, file, nullptr));
    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n2,\"科技,医药\",SH600000,"))));
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n3,\"两行\r\n名称\",SH600000,"))));
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n4,\"引号\"\"里\",SH600000,"))));
    // Both rules apply to one name: the apostrophe is added in front of the equals sign, and the
    // quotes around x are doubled inside the quoted field.
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n5,\"'=HYPERLINK(\"\"x\"\")\",SH600000,"))));
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n6,'@SUM(1),SH600000,"))));
    // A name that already starts with an apostrophe gets a second one. Without it the reader,
    // which removes one, would bring the name back shortened.
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n7,''已有撇号,SH600000,"))));
    // A minus sign in front of a plain number is left alone, whereas the plus sign in front of
    // text on the next row is guarded.
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n9,-5,SH600000,"))));
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("\r\n10,'+不是数字,SH600000,"))));

    // The snapshot must be taken before clearBaskets(), which deletes the baskets it describes.
    const QStringList before = describe();
    clearBaskets();
    const ReadResult r = read(-1, file);
    EXPECT_EQ(r.good, 2 * names.size());
    EXPECT_EQ(r.bad, 0);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
    // Names read back exactly; the security names come from the account.
    QStringList after = describe();
    // The written members had no security names and the reader filled them in, so those two names
    // are cut out before comparing. This works because no basket name in the list contains either
    // of them.
    for (QString &line : after)
        line.replace(QStringLiteral("浦发银行"), QString()).replace(QStringLiteral("腾讯控股"), QString());
    EXPECT_EQ(after, before);
}

TEST_F(BasketFileTest, ReadingChecksEveryLineAndSaysWhy)
{
    // Rows are numbered from 1 after the header, and the blank row counts as #3. The row with 100股
    // is accepted in a lenient way: its name is trimmed, the amount becomes 100, the volume -5 and
    // the price -1 become 0, and the eighth field is ignored. Text with no leading number, such as
    // abc, is refused, as is a number too large for its field.
    const ReadResult r = readText(-1, QStringLiteral(
        "whatever the header holds\r\n"
        "3,我的篮子,sh600000,0,1000,1,10.5\r\n"
        "3,别的名字,SH600000,0,1000,1,1\r\n"
        "\r\n"
        "0,x,SH600000,1,1,1,1\r\n"
        "4,y,600000,1,1,1,1\r\n"
        "4,y,SH,1,1,1,1\r\n"
        "4,y,SHABCDE,1,1,1,1\r\n"
        "4,y,SH600A00,1,1,1,1\r\n"
        "4,y,SH999999,1,1,1,1\r\n"
        "4,y,SH600001,1,1,1,1\r\n"
        "4,y,SZ000001,1,1,abc,1\r\n"
        "4,y,SZ000001,1,99999999999,1,1\r\n"
        "4,y,SZ000001,1,1,1,元\r\n"
        "4, y ,SZ000001,100股,-5,2,-1,extra\r\n"
        "5,\"a,b\",hk00700,0,1000,1,0.5\r\n"
        ",z,SH600000,1,1,1,1\r\n"
        "2147483648,z,SH600000,1,1,1,1\r\n"
        "4,y,BJ830799,1,1,1\r\n"
        "6,w, SH600000 ,1,1,1,1e1,\r\n"));
    // Lines 9 and 10 name securities this account does not know: they are
    // kept, since the file serves every account.
    EXPECT_EQ(r.good, 6);
    // The 19 rows split into 6 kept, which are #1, #9, #10, #14, #15 and #19, and 13 refused. Each
    // refused row gives exactly one message, in file order, even where more than one field could
    // be at fault.
    EXPECT_EQ(r.bad, 13);
    EXPECT_EQ(r.messages,
              QStringList({QStringLiteral("[篮子行#2自动导入失败] 第二列篮子名称[别的名字]与现有序号3篮子名称[我的篮子]不同"),
                           QStringLiteral("[篮子行#3导入失败] 该行的字段总数为0,与要求格式不符"),
                           QStringLiteral("[篮子行#4自动导入失败] 第一列篮子序号[0]必须为正整数"),
                           QStringLiteral("[行#5篮子导入失败] 证券代码[600000]无效"),
                           QStringLiteral("[行#6篮子导入失败] 证券代码[SH]无效"),
                           QStringLiteral("[篮子行#7导入失败] 证券代码[SHABCDE]无效"),
                           QStringLiteral("[篮子行#8导入失败] 证券代码[SH600A00]无效"),
                           QStringLiteral("[篮子行#11导入失败] 资金权重[abc]无效"),
                           QStringLiteral("[篮子行#12导入失败] 委托数量[99999999999]无效"),
                           QStringLiteral("[篮子行#13导入失败] 限定价格[元]无效"),
                           QStringLiteral("[篮子行#16自动导入失败] 第一列篮子序号[]必须为正整数"),
                           QStringLiteral("[篮子行#17自动导入失败] 第一列篮子序号[2147483648]必须为正整数"),
                           QStringLiteral("[篮子行#18导入失败] 该行的字段总数为6,与要求格式不符")}));
    // Rows with the same id end up in one basket in file order, so basket 4 gathers #9, #10 and
    // #14. Lower-case prefixes and spaces around a code are accepted, and 1e1 is read as a price
    // of 10.
    EXPECT_EQ(describe(), QStringList({QStringLiteral("3|我的篮子|1600000 浦发银行 0 1000 1 10.5;"),
                                       QStringLiteral("4|y|1999999  1 1 1 1;1600001  1 1 1 1;2000001 平安银行 100 0 2 0;"),
                                       QStringLiteral("5|a,b|300700 腾讯控股 0 1000 1 0.5;"),
                                       QStringLiteral("6|w|1600000 浦发银行 1 1 1 10;")}));
}

// An unknown security is not a third outcome beside good and bad: it is counted in good and again
// in unknown. Three rows therefore give good 2, bad 1 and unknown 1, and the sum of good and bad
// is still the number of rows.
TEST_F(BasketFileTest, TheReportCountsKeptRefusedAndUnknownLines)
{
    const QString file = path(QStringLiteral("in.csv"));
    ASSERT_TRUE(writeAll(file, gbk(QStringLiteral("h\r\n"
                                                  "3,甲,SH600000,0,1000,1,1\r\n"
                                                  "3,甲,SZ300999,0,1000,1,1\r\n"
                                                  "3,甲,600000,0,1000,1,1\r\n"))));
    BasketReadReport report;
    store->ReadBasketFromFile(-1, file, report);
    EXPECT_EQ(report.good, 2);
    EXPECT_EQ(report.bad, 1);
    EXPECT_EQ(report.unknown, 1);
    EXPECT_FALSE(report.fileError);
    EXPECT_EQ(report.refusals, QStringList(QStringLiteral("[行#3篮子导入失败] 证券代码[600000]无效")));
    EXPECT_EQ(report.unknownLines, QStringList(QStringLiteral("[篮子行#2] 证券代码[SZ300999]在当前账户中未查到，已保留")));
    EXPECT_EQ(describe(), QStringList(QStringLiteral("3|甲|1600000 浦发银行 0 1000 1 1;2300999  0 1000 1 1;")));

    // The kept line is written back as it was read.
    store->WriteBasketToFile(-1, QFile::encodeName(file).toStdString());
    EXPECT_TRUE(readAll(file).contains("\r\n3,") && readAll(file).contains(",SZ300999,0,1000,1,1.000\r\n"));

    BasketReadReport failed;
    store->ReadBasketFromFile(-1, tmp.path(), failed);  // a folder
    // Both counts are zero here, as they would be for a file holding only a header, so fileError
    // is what tells the two apart.
    EXPECT_TRUE(failed.fileError);
    EXPECT_EQ(failed.good + failed.bad, 0);
}

// With a positive id the rows have five columns and are appended to that basket after its present
// members. Nothing is merged: the same security listed twice gives two members, and the member
// already there keeps its empty name.
TEST_F(BasketFileTest, OneBasketReadsIntoTheBasketOfItsId)
{
    BasketField *target = addBasket(7, QStringLiteral("目标"));
    addSecurity(target, "600000", '1', 0, 1000, 1, 0);
    const ReadResult r = readText(7, QStringLiteral("证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                                    "SZ000001,1,2,3,4.5\r\n"
                                                    "SZ000001,1,2,3\r\n"
                                                    "SZ000001,1,2,3,4.5\r\n"));
    EXPECT_EQ(r.good, 2);
    EXPECT_EQ(r.bad, 1);
    EXPECT_EQ(r.messages, QStringList(QStringLiteral("[篮子行#2导入失败] 该行的字段总数为4,与要求格式不符")));
    EXPECT_EQ(describe(), QStringList(QStringLiteral("7|目标|1600000  0 1000 1 0;2000001 平安银行 1 2 3 4.5;"
                                                     "2000001 平安银行 1 2 3 4.5;")));

    // An id no basket has yet gets a basket without a name.
    readText(8, QStringLiteral("h\nSH600000,1,1,1,1\n"));
    // Stops the test if no basket was created, since last() must not be called on an empty list.
    ASSERT_EQ(baskets().size(), 2);
    EXPECT_EQ(describe().last(), QStringLiteral("8||1600000 浦发银行 1 1 1 1;"));
}

TEST_F(BasketFileTest, EncodingsAndLineEndsReadAlike)
{
    // The bar stands for a line end and is replaced in one go, so the cases hold the same rows and
    // differ only in encoding and line ends.
    const auto text = [](const char *lineEnd) {
        return QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格|"
                              "3,我的篮子,SH600000,0,1000,1,10.5|"
                              "3,我的篮子,SZ000001,0,1000,1,1|")
            .replace(QLatin1Char('|'), QLatin1String(lineEnd));
    };
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"GBK, CR LF", gbk(text("\r\n"))},
        {"GBK, LF", gbk(text("\n"))},
        {"GBK, CR", gbk(text("\r"))},
        {"UTF-8", text("\r\n").toUtf8()},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text("\n").toUtf8()},
        {"GBK without the last line end", gbk(text("\r\n").chopped(2))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reads append, so without this the rows of the earlier cases would still be in the list
        // and the comparison would fail from the second case on.
        clearBaskets();
        const ReadResult r = readBytes(-1, c.bytes);
        EXPECT_EQ(r.good, 2);
        // Also shows that CR LF is taken as one line end. Counted as two, it would leave blank
        // rows, and those are refused as bad.
        EXPECT_EQ(r.bad, 0);
        EXPECT_EQ(describe(), QStringList(QStringLiteral("3|我的篮子|1600000 浦发银行 0 1000 1 10.5;"
                                                         "2000001 平安银行 0 1000 1 1;")));
    }
}

// A line holding a NUL (a crash's zeroed block, or one inside a name) is
// refused by itself in either encoding, and no line after it is lost.
TEST_F(BasketFileTest, ALineWithANulCostsOnlyItself)
{
    // After the header come a good row, a row of eight NULs, a row with a NUL inside its name, and
    // another good row. Rows #2 and #3 must fail, and #4 must still join basket 3.
    const QString text = QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                        "3,我的篮子,SH600000,0,1000,1,10.5\r\n")
                         + QString(8, QChar(0)) + QStringLiteral("\r\n4,乙") + QChar(0)
                         + QStringLiteral(",SH600000,0,1000,1,1\r\n3,我的篮子,SZ000001,0,1000,1,1\r\n");
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {{"GBK", gbk(text)}, {"UTF-8", text.toUtf8()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearBaskets();
        const ReadResult r = readBytes(-1, c.bytes);
        EXPECT_EQ(r.good, 2);
        EXPECT_EQ(r.bad, 2);
        // The row of NULs is reported for its NULs and not for its field count, so that check has
        // to come before the row is split into fields.
        EXPECT_EQ(r.messages, QStringList({QStringLiteral("[篮子行#2导入失败] 该行含有空字符（NUL）"),
                                           QStringLiteral("[篮子行#3导入失败] 该行含有空字符（NUL）")}));
        EXPECT_EQ(describe(), QStringList(QStringLiteral("3|我的篮子|1600000 浦发银行 0 1000 1 10.5;"
                                                         "2000001 平安银行 0 1000 1 1;")));
    }
}

// A quoted name may span lines, so an unclosed quote could swallow the rows after it. The reader
// has to give up on row #1 alone and go on with the next line as a fresh row.
TEST_F(BasketFileTest, AQuoteThatNeverClosesCostsOnlyItsOwnLine)
{
    const ReadResult r = readText(-1, QStringLiteral("h\r\n"
                                                     "3,\"open,SH600000,1,1,1,1\r\n"
                                                     "4,ok,SH600000,1,1,1,1\r\n"));
    EXPECT_EQ(r.good, 1);
    EXPECT_EQ(r.bad, 1);
    EXPECT_EQ(describe(), QStringList(QStringLiteral("4|ok|1600000 浦发银行 1 1 1 1;")));
}

// Rows are grouped by id only within one read. The second read makes a new basket instead of
// adding to the first, so two baskets with id 3 exist afterwards.
TEST_F(BasketFileTest, ReadingTheSameListTwiceAppendsItTwice)
{
    const QString text = QStringLiteral("h\r\n3,甲,SH600000,0,1000,1,1\r\n");
    readText(-1, text);
    readText(-1, text);
    EXPECT_EQ(describe(), QStringList({QStringLiteral("3|甲|1600000 浦发银行 0 1000 1 1;"),
                                       QStringLiteral("3|甲|1600000 浦发银行 0 1000 1 1;")}));
}

// Three failures are told apart: a missing file is silent, while a file that opens but cannot be
// read and a folder each give one message. In each case the counts stay zero and the basket
// already present is untouched.
TEST_F(BasketFileTest, AFileThatCannotBeReadChangesNothing)
{
    BasketField *b = addBasket(2, QStringLiteral("原有"));
    addSecurity(b, "600000", '1', 0, 1000, 1, 0);
    const QStringList before = describe();

    ReadResult r = read(-1, path(QStringLiteral("missing.csv")));
    EXPECT_EQ(r.good + r.bad, 0);
    EXPECT_TRUE(r.messages.isEmpty());

    // The kernel answers every read of this file with an I/O error.
    r = read(2, QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(r.good + r.bad, 0);
    // Must stop the test on failure, because first() on the next line needs an entry.
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages.first().startsWith(QStringLiteral("[篮子文件读取失败] /proc/self/mem："))) << r.messages.first().toStdString();

    r = read(-1, tmp.path());  // a folder
    EXPECT_EQ(r.good + r.bad, 0);
    EXPECT_EQ(r.messages.size(), 1);

    EXPECT_EQ(describe(), before);
}

// An ordinary file is used as if it were a folder, so the path below it cannot be created whatever
// the user's rights are.
TEST_F(BasketFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    addSecurity(addBasket(2, QStringLiteral("甲")), "600000", '1', 0, 1000, 1, 0);
    const QString blocker = path(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(writeAll(blocker, "old"));
    QString error;
    EXPECT_FALSE(store->WriteBasketToFile(-1, blocker + QStringLiteral("/basketlist.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(blocker), QByteArray("old"));
    store->WriteBasketToFile(-1, QFile::encodeName(blocker + QStringLiteral("/basketlist.csv")).toStdString());  // no throw, no file

    // The same file is then written directly. It must now begin with the list header, which shows
    // that the old content was replaced and not appended to.
    EXPECT_TRUE(store->WriteBasketToFile(-1, blocker, &error));
    EXPECT_TRUE(readAll(blocker).startsWith(gbk(QStringLiteral("篮子序号"))));
}

// Gaps are filled before the range grows: with 2, 3 and 5 taken the answer is 4. Asking reserves
// nothing, so the same id comes back until a basket with it is in the list.
TEST_F(BasketFileTest, TheNextBasketIdIsTheFirstFreeFromTwo)
{
    EXPECT_EQ(wm->getNextBasketID(), 2);
    addBasket(2, "a");
    addBasket(3, "b");
    EXPECT_EQ(wm->getNextBasketID(), 4);
    addBasket(5, "c");
    EXPECT_EQ(wm->getNextBasketID(), 4);
    clearBaskets();
    addBasket(3, "b");
    EXPECT_EQ(wm->getNextBasketID(), 2);
}

TEST_F(BasketFileTest, ANameThatWouldNotComeBackUnchangedIsRefusedWithAReason)
{
    // An empty problem means the name is accepted. A name of spaces alone has its own message, so
    // it must be tested before the check for spaces at the ends. That check also covers the wide
    // space U+3000, while a space in the middle is allowed.
    const struct
    {
        QString name;
        QString problem;
    } cases[] = {
        {QStringLiteral("科技,医药"), QString()},
        {QStringLiteral("中间 有空格"), QString()},
        {QStringLiteral("'=1+1"), QString()},
        {QString(), QStringLiteral("请输入篮子名称")},
        {QStringLiteral("   "), QStringLiteral("篮子名称不能只有空格")},
        {QStringLiteral(" 前有空格"), QStringLiteral("篮子名称首尾不能有空格")},
        {QStringLiteral("后有空格\u3000"), QStringLiteral("篮子名称首尾不能有空格")},
        {QStringLiteral("制表\t符"), QStringLiteral("篮子名称不能含有控制字符（U+0009）")},
        {QStringLiteral("两行\r\n名称"), QStringLiteral("篮子名称不能含有控制字符（U+000D U+000A）")},
        {QString::fromUtf8("\xF0\x9F\x98\x80开心"), QString::fromUtf8("篮子名称含有GBK编码以外的字符（\xF0\x9F\x98\x80），请换用其他字符")},
        {QString::fromUtf8("\xE2\x82\xACuro"), QString::fromUtf8("篮子名称含有GBK编码以外的字符（\xE2\x82\xAC），请换用其他字符")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(basketNameProblem(c.name), c.problem) << c.name.toStdString();
}

// A GBK file with lines an editor added in UTF-8: each line is read in its
// own encoding, a line in neither is refused by its number, and what is
// written back is the GBK file the reader reads again unchanged.
TEST_F(BasketFileTest, AFileOfMixedEncodingsIsReadLineByLineAndNeverWrittenBackGarbled)
{
    // After the header, row #1 is GBK, #2 UTF-8, #3 valid in neither, #4 valid UTF-8 with a
    // character GBK lacks, and #5 GBK again. Row #4 can be read but is refused because the basket
    // file could not store it.
    QByteArray bytes = gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                          "3,我的篮子,SH600000,0,1000,1,10.5\r\n"));
    bytes += QStringLiteral("4,新篮子,SZ000001,0,1000,1,1\r\n").toUtf8();
    bytes += QByteArray("5,\xFF\xFE\x80,SH600000,0,1000,1,1\r\n");
    bytes += QString::fromUtf8("6,\xF0\x9F\x98\x80,SH600000,0,1000,1,1\r\n").toUtf8();
    bytes += gbk(QStringLiteral("3,我的篮子,SZ000001,0,100,1,2\r\n"));
    const QString file = path(QStringLiteral("mixed.csv"));
    ASSERT_TRUE(writeAll(file, bytes));

    const ReadResult r = read(-1, file);
    EXPECT_EQ(r.good, 3);
    EXPECT_EQ(r.bad, 2);
    EXPECT_EQ(r.messages, QStringList({QStringLiteral("[篮子行#3导入失败] 该行既不是GBK编码也不是UTF-8编码，无法读取"),
                                       QStringLiteral("[篮子行#4导入失败] 该行含有GBK编码以外的字符，篮子文件无法保存")}));
    // This local hides the fixture's baskets() for the rest of the test; clearBaskets() is a
    // member function and still reaches the list.
    const QStringList baskets = describe();
    EXPECT_EQ(baskets, QStringList({QStringLiteral("3|我的篮子|1600000 浦发银行 0 1000 1 10.5;2000001 平安银行 0 100 1 2;"),
                                 QStringLiteral("4|新篮子|2000001 平安银行 0 1000 1 1;")}));

    const QString out = path(QStringLiteral("basketlist.csv"));
    ASSERT_TRUE(store->WriteBasketToFile(-1, out, nullptr));
    // The row that came in as UTF-8 goes out as GBK, so the written file has a single encoding.
    EXPECT_TRUE(readAll(out).contains(gbk(QStringLiteral("\r\n4,新篮子,SZ000001,"))));
    clearBaskets();
    const ReadResult again = read(-1, out);
    EXPECT_EQ(again.bad, 0);
    EXPECT_TRUE(again.messages.isEmpty());
    EXPECT_EQ(describe(), baskets);
}

// The 8-bit path of the plain reader and writer is the file system's, as the
// file is opened by it: a folder with Chinese characters and a space holds
// the file, and nothing lands anywhere else.
TEST_F(BasketFileTest, EightBitPathsAreTheFileSystemsOwn)
{
    const QString folder = path(QStringLiteral("篮子 文件"));
    ASSERT_TRUE(QDir().mkpath(folder));
    BasketField *a = addBasket(3, QStringLiteral("甲"));
    addSecurity(a, "600000", '1', 0, 1000, 1, 10.5);
    const QString file = folder + QStringLiteral("/列表.csv");
    // The path is encoded for the file system and not as GBK, which is used only for the file's
    // content.
    store->WriteBasketToFile(-1, QFile::encodeName(file).toStdString());
    ASSERT_TRUE(QFileInfo(file).isFile());
    // Lists the whole temporary folder. Had the path been decoded wrongly or cut at the space, a
    // second entry with another name would show up here.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList(QStringLiteral("篮子 文件")));

    clearBaskets();
    const ReadResult r = read(-1, file);
    EXPECT_EQ(r.good, 1);
    EXPECT_EQ(r.bad, 0);
    EXPECT_EQ(describe().size(), 1);
}

} // namespace
