/*
 * Tests how a TableHeader picks its shown columns, writes them out as JSON and reads cell values.
 * A choice can come from the defaults, from the JSON object of the column file or from the lists
 * of a chooser; shown() turns the result into id and width pairs that are compared in order.
 * OrderHeader supplies six columns, of which ids 1, 4 and 8 are the defaults. toJson() closes the
 * circle: its piece, wrapped in braces, must load as the same choice.
 */
#include "models_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCodec>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;
using modeltest::OrderHeader;

namespace {

QJsonObject root(const char *json)
{
    // Text that does not parse gives an empty object, which looks like a file without any table,
    // so the literals must be valid JSON.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

struct Shown {
    int id;
    int width;
};

std::vector<Shown> shown(const TableHeader &h)
{
    std::vector<Shown> out;
    for (const ColProperty *c : h.getShowColumns())
        out.push_back({c->id, c->width});
    return out;
}

bool operator==(const Shown &a, const Shown &b)
{
    return a.id == b.id && a.width == b.width;
}

// GoogleTest finds this by argument lookup in the namespace of Shown and prints pairs such as
// {4,70} in a failure message.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << "{" << s.id << "," << s.width << "}";
}

} // namespace

TEST(TableHeader, DefaultChoiceIsDefaultColumnsInDeclarationOrder)
{
    OrderHeader h;
    EXPECT_TRUE(h.getShowColumns().isEmpty());
    EXPECT_TRUE(h.getHeader().isEmpty());
    h.initUserColumn();
    EXPECT_EQ(shown(h), (std::vector<Shown>{{1, 80}, {4, 70}, {8, 90}}));
    EXPECT_EQ(h.getHeader(), (QStringList{QStringLiteral("证券代码"), QStringLiteral("数量"), QStringLiteral("委托状态")}));
    // All six declared columns remain reachable, shown or not: id 2 is the price, which is off by
    // default.
    EXPECT_EQ(h.getColumns().size(), 6);
    EXPECT_EQ(h.findColumn(2)->name, QStringLiteral("价格"));
    EXPECT_EQ(h.findColumn(77), nullptr);
}

TEST(TableHeader, SavedChoiceFromColumnFile)
{
    struct Case {
        const char *what;
        const char *json;
        std::vector<Shown> expected;
    };
    // Widths from 2 to 998 are taken; others leave the declared width, so 1 for column 1 gives 80.
    // An id that is missing or not a whole number reads as 0, which is a real column here and is
    // shown. Unknown ids are dropped, and when nothing remains the defaults come back. A repeated
    // id keeps its first entry: 8 with 30, not 40.
    const Case cases[] = {
        {"order and widths kept", R"({"THStockOrder":[{"ID":4,"Width":120},{"ID":1,"Width":1}]})", {{4, 120}, {1, 80}}},
        {"width bounds 2 and 998 taken", R"({"THStockOrder":[{"ID":1,"Width":2},{"ID":4,"Width":998}]})",
         {{1, 2}, {4, 998}}},
        {"widths 0, 999 and text ignored",
         R"({"THStockOrder":[{"ID":1,"Width":0},{"ID":4,"Width":999},{"ID":2,"Width":"50"}]})",
         {{1, 80}, {4, 70}, {2, 70}}},
        {"unknown id alone gives defaults", R"({"THStockOrder":[{"ID":99,"Width":50}]})",
         {{1, 80}, {4, 70}, {8, 90}}},
        {"missing ID reads as column 0", R"({"THStockOrder":[{"Width":44}]})", {{0, 44}}},
        {"fractional ID reads as column 0", R"({"THStockOrder":[{"ID":4.5,"Width":44}]})", {{0, 44}}},
        {"repeated id shown once", R"({"THStockOrder":[{"ID":8,"Width":30},{"ID":8,"Width":40},{"ID":1}]})",
         {{8, 30}, {1, 80}}},
        {"other tables ignored", R"({"THCreditOrder":[{"ID":2,"Width":50}]})", {{1, 80}, {4, 70}, {8, 90}}},
        {"not an array gives defaults", R"({"THStockOrder":{"ID":2}})", {{1, 80}, {4, 70}, {8, 90}}},
        {"empty array gives defaults", R"({"THStockOrder":[]})", {{1, 80}, {4, 70}, {8, 90}}},
    };
    for (const Case &c : cases) {
        // A new header per case keeps widths taken over in one case out of the next.
        OrderHeader h;
        h.initUserColumn(root(c.json));
        EXPECT_EQ(shown(h), c.expected) << c.what;
    }
}

TEST(TableHeader, ChooserChoiceTakesWidthsOfCopiesAndSkipsUnknownIds)
{
    OrderHeader h;
    h.initUserColumn();
    ColProperty a;
    a.id = 2;
    a.width = 1500; // no bounds from the chooser
    ColProperty unknown;
    unknown.id = 42;
    ColProperty b;
    b.id = 1;
    b.width = 33;
    // The list order decides the result, so the price comes before the code although it is
    // declared later.
    h.initUserColumn(QList<ColProperty *>{&a, &unknown, &b}, QList<ColProperty *>{});
    EXPECT_EQ(shown(h), (std::vector<Shown>{{2, 1500}, {1, 33}}));
    // The header's own records are shown, not the caller's copies.
    EXPECT_EQ(h.getShowColumns().first(), h.findColumn(2));

    // An empty choice from the chooser means no columns, whereas an empty array in the file brings
    // the defaults.
    h.initUserColumn(QList<ColProperty *>{}, h.getColumns());
    EXPECT_TRUE(h.getShowColumns().isEmpty());
}

TEST(TableHeader, JsonPieceByteForByte)
{
    OrderHeader h;
    h.initUserColumn(root(R"({"THStockOrder":[{"ID":8,"Width":120},{"ID":1}]})"));
    const QByteArray expected = "\t\"THStockOrder\":[\n"
                                "\t\t{\"ID\":8, \"Name\":\"\xE5\xA7\x94\xE6\x89\x98\xE7\x8A\xB6\xE6\x80\x81\", \"Width\":120},\n"
                                "\t\t{\"ID\":1, \"Name\":\"\xE8\xAF\x81\xE5\x88\xB8\xE4\xBB\xA3\xE7\xA0\x81\", \"Width\":80}\n"
                                "\t]";
    EXPECT_EQ(h.toJson().toUtf8(), expected);

    OrderHeader empty;
    EXPECT_EQ(empty.toJson().toUtf8(), QByteArray("\t\"THStockOrder\":[\n\n\t]"));

    // The piece wrapped as the column file reads back to the same choice.
    const QByteArray file = "{\n" + h.toJson().toUtf8() + "\n}";
    OrderHeader again;
    again.initUserColumn(QJsonDocument::fromJson(file).object());
    EXPECT_EQ(shown(again), shown(h));
}

// Titles are free text: a quote, a backslash or a control character in one
// must still give a piece that parses back to the same title.
TEST(TableHeader, JsonPieceEscapesTitles)
{
    class QuotedHeader : public OrderHeader
    {
    public:
        // Added last and shown by default, so it is the last entry of the array read back below.
        QuotedHeader() { addColumn(99, QStringLiteral("成本\"价\"\\元\t"), 50, Qt::AlignLeft, true); }
    };
    QuotedHeader h;
    h.initUserColumn();
    const QByteArray file = "{\n" + h.toJson().toUtf8() + "\n}";
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file, &err);
    // A parse failure must stop here and print the text, because the lookups below would just find
    // an empty array.
    ASSERT_EQ(QJsonParseError::NoError, err.error) << file.toStdString();
    const QJsonArray cols = doc.object().value(QStringLiteral("THStockOrder")).toArray();
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_EQ(QStringLiteral("成本\"价\"\\元\t"), cols.last().toObject().value(QStringLiteral("Name")).toString());
}

TEST(TableHeader, BaseValueOperationsAndWrongRowType)
{
    OrderHeader h;
    modeltest::OrderRow row{QStringLiteral("k1"), QStringLiteral("600000"), 300, 10.5, '2'};
    const std::any good(&row);
    EXPECT_EQ(h.getColumnValueUserRoleOffset(1, modeltest::ColVolume, good, nullptr).toString(), QStringLiteral("300"));
    // Offset 2 also gives the display text, hence two decimals: 10.50 rather than 10.5.
    EXPECT_EQ(h.getColumnValueUserRoleOffset(2, modeltest::ColPrice, good, nullptr).toString(), QStringLiteral("10.50"));

    // A row of another type reads as an empty row instead of throwing.
    int other = 5;
    // The any holds an int pointer, not an OrderRow pointer; rowRecord answers null on the
    // mismatch and the getter turns that into empty text.
    const std::any wrong(&other);
    EXPECT_EQ(TableHeader::rowRecord<modeltest::OrderRow>(wrong), nullptr);
    EXPECT_EQ(TableHeader::rowRecord<modeltest::OrderRow>(std::any()), nullptr);
    EXPECT_EQ(TableHeader::rowRecord<modeltest::OrderRow>(good), &row);
    EXPECT_NO_THROW(h.getColumnValueDisplayRole(modeltest::ColCode, wrong, nullptr));
    EXPECT_TRUE(h.getColumnValueDisplayRole(modeltest::ColCode, wrong, nullptr).isEmpty());
}

class PlainHeader : public TableHeader
{
public:
    PlainHeader() : TableHeader(QStringLiteral("THPlain")) { addColumn(0, QStringLiteral("A"), 50, Qt::AlignCenter, true); }
    // Text and value differ, so a result shows which of the two getters it came from.
    QString getColumnValueDisplayRole(int, std::any, UserData *) override { return QStringLiteral("text"); }
    QVariant getColumnValueUserRole(int, std::any, UserData *) override { return 1; }
};

TEST(TableHeader, BaseOffsetValueIsDisplayTextAndHiddenValueInvalid)
{
    PlainHeader h;
    for (int offset : {1, 2})
        EXPECT_EQ(h.getColumnValueUserRoleOffset(offset, 0, std::any(), nullptr), QVariant(QStringLiteral("text")));
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, std::any(), nullptr).isValid());
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::UserRole, std::any(), nullptr).isValid());
}

TEST(TableHeader, CompCondSendStateTexts)
{
    // The texts come as GBK bytes in a std::string and must be decoded before they can be compared
    // with the UTF-8 literals.
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    ASSERT_NE(gbk, nullptr);
    // States outside '0', 'A', 'B' and 'C' give an empty text, the zero character included.
    const struct {
        char state;
        const char *text;
    } cases[] = {{'0', "未发送"}, {'A', "本地已发送"}, {'B', "本地发送失败"}, {'C', "废单(柜台拒绝)"}, {'1', ""}, {'\0', ""}};
    for (const auto &c : cases) {
        const std::string s = TableHeader::ParseCompCondSendState(c.state);
        EXPECT_EQ(gbk->toUnicode(s.data(), int(s.size())), QString::fromUtf8(c.text)) << c.state;
    }
}
