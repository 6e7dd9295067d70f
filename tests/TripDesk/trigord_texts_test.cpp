// Checks, descriptions, the template files and the engine paths of the
// trigger-order service.

#include "MultiAlgoSpi.h"
#include "trigord_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <functional>

#include <sys/stat.h>

using namespace trigordtest;

namespace {

// Pins the exact wording of messages and descriptions, the byte layout of the two template files
// and the paths of the sub-engines. The parameter checks and descriptions are called directly and
// their text is compared whole or by its ending. The template tests write files through one
// service, or by hand, then delete it and build another over the same store, so that what the new
// one starts with can come only from the files or from the defaults.
class TrigOrdTexts : public TrigOrdTest
{
};

TEST_F(TrigOrdTexts, ConditionAndSplitChecksNameTheFirstFault)
{
    // Starts from a valid condition and changes only what the case names, so the message can be
    // blamed on that change.
    auto with = [](auto change) {
        TrigOrdConditionParamField c = TrigOrdTest::window();
        change(c);
        return c;
    };
    const QString head = QStringLiteral("参数错误请修改：\n");
    // Times must have the full eight-character form, so 9:30 is refused, and a start equal to the
    // end is refused as well. The threshold has three separate answers: negative, unusable (nan,
    // inf or too large) and zero.
    const struct {
        TrigOrdConditionParamField c;
        QString message;
    } cases[] = {
        {with([](auto &c) { std::strcpy(c.StartTime, "9:30"); }), head + QStringLiteral("开始时间(9:30)无效")},
        {with([](auto &c) { c.EndTime[0] = 0; }), head + QStringLiteral("结束时间()无效")},
        {with([](auto &c) { std::strcpy(c.StartTime, "ab:cd:ef"); }), head + QStringLiteral("开始时间(ab:cd:ef)无效")},
        {with([](auto &c) { std::strcpy(c.EndTime, "24:00:00"); }), head + QStringLiteral("结束时间(24:00:00)无效")},
        {with([](auto &c) { std::strcpy(c.EndTime, "09:30:00"); }),
         head + QStringLiteral("开始时间(09:30:00)不能超过结束时间(09:30:00)")},
        {with([](auto &c) { c.ConditionType = 0; }), head + QStringLiteral("触发条件类型(0)无效")},
        {with([](auto &c) { c.Threshold = -1.5; }), head + QStringLiteral("封单数量/金额(-1.5)不能为负数")},
        // Values no user means: a seal never shrinks below 0, and the dialog offers no more than 999999999.
        {with([](auto &c) { c.Threshold = std::nan(""); }), head + QStringLiteral("封单数量/金额(nan)无效")},
        {with([](auto &c) { c.Threshold = HUGE_VAL; }), head + QStringLiteral("封单数量/金额(inf)无效")},
        {with([](auto &c) { c.Threshold = 1e308; }), head + QStringLiteral("封单数量/金额(1e+308)无效")},
        {with([](auto &c) { c.Threshold = 0; }), head + QStringLiteral("封单数量/金额(0)必须大于0")},
    };
    for (const auto &k : cases) {
        // The old text must be gone afterwards: a failed check replaces the message instead of
        // adding to it.
        QString message = QStringLiteral("old");
        EXPECT_FALSE(ServiceTriggerOrder::checkConditionParam(k.c, message));
        EXPECT_EQ(message, k.message);
    }
    QString untouched = QStringLiteral("old");
    // Without a monitoring window the times are not looked at, so even an empty end time passes. A
    // check that passes leaves the message as it was.
    EXPECT_TRUE(ServiceTriggerOrder::checkConditionParam(with([](auto &c) { c.IsMonitorWindow = false; c.EndTime[0] = 0; }), untouched));
    EXPECT_TRUE(ServiceTriggerOrder::checkConditionParam(with([](auto &c) { c.ConditionType = 2; }), untouched));
    EXPECT_EQ(untouched, QStringLiteral("old"));

    start();
    MultiAlgoParamBasicSplitField p;
    p.SplitMode = 1;
    p.SplitVolume3 = -1;
    QString message;
    EXPECT_FALSE(service->checkSplitParam(p, message));
    EXPECT_EQ(message, head + QStringLiteral("扣减数量(-1)不能为负数"));
    // SplitVolume3 is still -1 here, yet the message names the type: the algorithm type is checked
    // before the volumes.
    p.AlgoType = 1;
    EXPECT_FALSE(service->checkSplitParam(p, message));
    EXPECT_EQ(message, head + QStringLiteral("拆单类型(1)无效"));
    p.AlgoType = 0;
    p.SplitVolume3 = 0;
    EXPECT_TRUE(service->checkSplitParam(p, message));
    // The parameter can hold the fields of several algorithms, and this check accepts only the
    // basic split.
    EXPECT_FALSE(service->checkSplitParam(MultiAlgoParamTWAPField(), message));
}

TEST_F(TrigOrdTexts, DescriptionsOfConditionAndExecution)
{
    start();
    EXPECT_EQ(service->getConditionDesc(service->currentCondition),
              QStringLiteral("监控时段：09:30:00~14:57:00\n条件类型：涨停板封单减少\n触发条件：\n"
                             " 当封单金额减少至低于5000.0万元\n 或涨停封板后续再开板\n"));
    TrigOrdConditionParamField c = service->currentCondition;
    c.IsByVolume = true;
    c.IsReopenTrigger = false;
    // 10000 is the first volume shown in units of ten thousand, as 1.00万手; the 9999 below is still
    // written out in full.
    c.Threshold = 10000;
    EXPECT_EQ(service->getConditionDesc(c), QStringLiteral("监控时段：09:30:00~14:57:00\n条件类型：涨停板封单减少\n"
                                                           "触发条件：\n 当封单数量减少至低于1.00万手\n"));
    c.Threshold = 9999;
    EXPECT_TRUE(service->getConditionDesc(c).endsWith(QStringLiteral("低于9999手\n")));
    // An unknown type gives a dash for its name and leaves the trigger part empty, while the
    // window line is still written.
    c.ConditionType = 3;
    c.IsMonitorWindow = false;
    EXPECT_EQ(service->getConditionDesc(c),
              QStringLiteral("监控时段：任务启动后立即监控\n条件类型：-\n触发条件：\n"));

    MultiAlgoParamBasicSplitField p;
    p.BuyPriceType = 1;
    p.BuyPriceFloatType = 0;
    // With float type 0 the value counts ticks: the sign gives the direction and the fraction is
    // cut off, so -2.7 reads as down 2 ticks and not 3.
    p.BuyPriceFloat = -2.7;
    p.SellPriceType = 3;
    p.SellPrice = 9.5;
    p.SplitMode = 3;
    p.SplitVolume1 = 500;
    p.SplitVolume3 = 100;
    // The direction picks the side: '0' describes the buy price only, '1' the sell price only, and
    // any other character, such as the 'x' below, both. The unit 股 appears because a security key
    // is given; with an empty key the numbers stand alone.
    EXPECT_EQ(service->getExecParamDesc(p, QStringLiteral("600000_1"), '0', true),
              QStringLiteral("买入类型：卖一价 向下2tick\n拆单类型：递减数量\n 第一笔500股，每笔递减100股\n"));
    EXPECT_EQ(service->getExecParamDesc(p, QString(), '1', true),
              QStringLiteral("卖出类型：市价 \n保护限价：9.500\n拆单类型：递减数量\n 第一笔500，每笔递减100\n"));
    p.SellPriceType = 2;
    p.SellPriceFloatType = 1;
    // Float type 1 is a percentage, printed with two decimals, so 0.5 becomes 0.50%.
    p.SellPriceFloat = 0.5;
    p.SplitMode = 0;
    EXPECT_EQ(service->getExecParamDesc(p, QString(), 'x', true),
              QStringLiteral("买入类型：卖一价 向下2tick\n卖出类型：买一价 向上0.50%\n拆单类型：不拆单\n"));
    // A false last argument drops the price lines and keeps the split line.
    EXPECT_EQ(service->getExecParamDesc(p, QString(), '0', false), QStringLiteral("拆单类型：不拆单\n"));
    EXPECT_EQ(service->getExecParamDesc(MultiAlgoParamTWAPField(), QString(), '0', true),
              QStringLiteral("买入类型：最新价 \n"));

    // This text takes its side from the parameter's own Direction. With '1' it prints the sell
    // fields 2, 9.5, 1, 0.5 and none of the buy fields.
    p.Direction = '1';
    EXPECT_EQ(service->getTaskParamText(service->currentCondition, p),
              QStringLiteral("条件:09:30:00-14:57:00,涨停板封单减少,1,0,0,0,0,0,0,0,5000,0,0,0,执行:2,9.5,1,0.5,不拆单,"
                             "500,1000000,100"));
    // For these other algorithm fields nothing follows the execution label.
    EXPECT_TRUE(service->getTaskParamText(c, MultiAlgoParamPOVField()).endsWith(QStringLiteral(",执行:")));
    EXPECT_EQ(ServiceTriggerOrder::priceTypeName(18), QString());
}

TEST_F(TrigOrdTexts, TemplateFilesByteForByte)
{
    start();
    service->templateCondition = service->currentCondition;
    service->writeConditionParamTemplate();
    QFile cond(service->conditionTemplatePath());
    ASSERT_TRUE(cond.open(QIODevice::ReadOnly));
    const QByteArray c = cond.readAll();
    cond.close();
    // 8 bytes of header and 80 of body. The body starts with the condition type at 8, then two
    // times of 9 bytes each at 12 and 21. Changing the layout would make files already saved
    // unreadable.
    ASSERT_EQ(c.size(), 88);
    // The header's last four bytes carry the version with the low byte last, unlike the numbers in
    // the body, which are little-endian.
    EXPECT_EQ(c.left(8), QByteArray::fromHex("B2A39E4D00000001"));
    EXPECT_EQ(qFromLittleEndian<qint32>(c.constData() + 8), 1);
    // The length 9 takes in the closing zero byte, which belongs to the field in the file.
    EXPECT_EQ(c.mid(12, 9), QByteArray("09:30:00", 9));
    EXPECT_EQ(c.mid(21, 9), QByteArray("14:57:00", 9));
    EXPECT_EQ(c.mid(30, 3), QByteArray::fromHex("010100"));
    double threshold;
    // Copied instead of read through a pointer, since the byte buffer gives no promise of
    // alignment for a double.
    std::memcpy(&threshold, c.constData() + 56, 8);
    EXPECT_EQ(threshold, 5000.0);

    MultiAlgoParamBasicSplitField p;
    p.SplitMode = 2;
    p.SplitVolume1 = 500;
    p.SplitVolume3 = 1;
    p.BuyPriceType = 40;          // not a price type: written as -1
    p.SellPriceFloatType = 7;     // not a float type: written as -1
    service->templateExecParam = p;
    service->writeSplitParamTemplate();
    QFile split(service->splitTemplatePath());
    ASSERT_TRUE(split.open(QIODevice::ReadOnly));
    const QByteArray s = split.readAll();
    split.close();
    ASSERT_EQ(s.size(), 128);
    EXPECT_EQ(s.left(8), QByteArray::fromHex("89E32D7300000001"));
    // Offsets are counted from the end of the 8-byte header. The two choices out of range, 40 and
    // 7, must both appear as -1.
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 8 + 12), 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 8 + 16), -1);
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 8 + 44), -1);
    EXPECT_EQ(qFromLittleEndian<qint32>(s.constData() + 8 + 68), 500);

    ASSERT_TRUE(service->readSplitParamTemplate());
    const auto &back = std::get<MultiAlgoParamBasicSplitField>(service->templateExecParam);
    // The round trip is not a plain copy: SplitVolume2, not set above, returns as 500, the same as
    // SplitVolume1, and SplitVolume3 returns as 10000 instead of 1.
    EXPECT_EQ(back.SplitVolume1, 500);
    EXPECT_EQ(back.SplitVolume2, 500);
    EXPECT_EQ(back.SplitVolume3, 10000);
    EXPECT_EQ(back.BuyPriceType, -1);
    EXPECT_EQ(back.SellPriceFloatType, -1);

    // A new service starts from the saved templates.
    delete service;
    service = new ScriptedService(store->getUserDataID());
    EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(service->currentExecParam).SplitVolume1, 500);
    EXPECT_EQ(service->currentCondition.Threshold, 5000.0);
}

TEST_F(TrigOrdTexts, ForeignCutOrOtherAlgorithmTemplatesGiveTheDefaults)
{
    start();
    service->templateCondition = service->currentCondition;
    // 777 differs from the default of 5000, so the value read later tells whether the file or the
    // default was used.
    service->templateCondition.Threshold = 777;
    service->writeConditionParamTemplate();
    MultiAlgoParamTWAPField twap;
    service->templateExecParam = twap;
    service->writeSplitParamTemplate();
    EXPECT_FALSE(service->readSplitParamTemplate()) << "AlgoType 1 is not read back";
    ASSERT_TRUE(service->readConditionParamTemplate());
    EXPECT_EQ(service->templateCondition.Threshold, 777);

    auto rewrite = [&](const QByteArray &bytes) {
        QFile f(service->conditionTemplatePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    QFile f(service->conditionTemplatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    QByteArray version2 = good;
    // Byte 7 is the last of the header and holds the low byte of the version.
    version2[7] = 2;
    QByteArray badTime = good;
    // Past the 8-byte header, the 4-byte type and two digits lies the first colon of the start
    // time, so 09:30:00 becomes 09-30:00.
    badTime[8 + 4 + 2] = '-';
    // The good file has 88 bytes. One byte less and one byte more are both refused, so the length
    // must match exactly.
    for (const QByteArray &bytes : {good.left(87), good + QByteArray(1, 0), version2, badTime}) {
        rewrite(bytes);
        EXPECT_FALSE(service->readConditionParamTemplate());
    }
    // The folder now holds the bad time and the other algorithm's split file, so both halves of
    // the new service must fall back to their defaults.
    delete service;
    service = new ScriptedService(store->getUserDataID());
    EXPECT_EQ(service->currentCondition.Threshold, 5000.0);
    EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(service->currentExecParam).BuyPriceType, 1);
}

TEST_F(TrigOrdTexts, UnusableTemplateFilesAreSetAsideAndTheServiceStartsFromTheDefaults)
{
    start();
    service->templateCondition = service->currentCondition;
    service->writeConditionParamTemplate();
    // The paths are copied because the service that gives them is deleted inside the loop.
    const QString condition = service->conditionTemplatePath();
    const QString split = service->splitTemplatePath();
    QFile f(condition);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    auto threshold = [&](double value) {
        QByteArray b = good;
        // The threshold lies 48 bytes into the body, at byte 56 of the file. The rest stays valid,
        // so the value alone decides.
        std::memcpy(b.data() + 8 + 48, &value, sizeof value);
        return b;
    };
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.dat"));
    auto put = [](const QString &where, const QByteArray &bytes) {
        QFile out(where);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
    };
    // The file behind the link is a valid template, so a service that followed the link would
    // start with 777 instead of 5000.
    ASSERT_TRUE(put(victim, threshold(777)));

    struct Case
    {
        const char *what;
        QString path;
        std::function<bool()> make;
        const char *told;
    };
    // The files are made by functions, to be run only once the folder has been emptied for that
    // case. Opening a FIFO for reading with no writer blocks, so a service that did not check the
    // file type first would hang here. The cut file has 8 + 100 = 108 bytes.
    const Case cases[] = {
        {"NaN threshold", condition, [&] { return put(condition, threshold(std::nan(""))); }, "(nan)无效"},
        {"1e308 threshold", condition, [&] { return put(condition, threshold(1e308)); }, "(1e+308)无效"},
        {"zero threshold", condition, [&] { return put(condition, threshold(0)); }, "必须大于0"},
        {"FIFO", condition, [&] { return ::mkfifo(QFile::encodeName(condition).constData(), 0600) == 0; }, "不是普通文件"},
        {"link out", condition, [&] { return QFile::link(victim, condition); }, "链接"},
        {"cut", split, [&] { return put(split, QByteArray::fromHex("89E32D7300000001") + QByteArray(100, 0)); },
         "文件长度108字节，应为128字节"},
        {"FIFO", split, [&] { return ::mkfifo(QFile::encodeName(split).constData(), 0600) == 0; }, "不是普通文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        delete service;
        // Cleared at once, because a failed ASSERT below leaves the test before a new service is
        // assigned, and the pointer must not refer to the deleted one.
        service = nullptr;
        // Runs what the old service may have left queued before the notices are cleared, so it is
        // not counted for this case.
        QCoreApplication::processEvents();
        seam.infos.clear();
        // Both files go, so the one made next is the only possible cause of a notice. Removing a
        // link leaves its target alone.
        QFile::remove(condition);
        QFile::remove(split);
        ASSERT_TRUE(c.make());
        service = new ScriptedService(store->getUserDataID());
        EXPECT_EQ(service->currentCondition.Threshold, 5000.0);
        EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(service->currentExecParam).BuyPriceType, 1);
        // exists() follows a link and reports on its target, so the link itself needs the second
        // check.
        EXPECT_FALSE(QFileInfo::exists(c.path) || QFileInfo(c.path).isSymLink()) << "set aside";
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos[0].text.contains(QString::fromUtf8(c.told))) << seam.infos[0].text.toStdString();
    }

    // Saving a template replaces a link with a file of the folder's own.
    QFile::remove(condition);
    ASSERT_TRUE(QFile::link(victim, condition));
    service->templateCondition = service->currentCondition;
    service->writeConditionParamTemplate();
    EXPECT_FALSE(QFileInfo(condition).isSymLink());
    QFile back(victim);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The target must keep its 777 byte for byte; writing through the link would have put 5000
    // there.
    EXPECT_EQ(back.readAll(), threshold(777));
}

TEST_F(TrigOrdTexts, SubEnginePathsComeFromTheFixedTable)
{
    // Built straight on the store, since the paths need no running service.
    MultiAlgoSpi spi(store->getUserDataID(), store, 1, nullptr);
    const QString base = tmp.path() + QStringLiteral("/data/api/");
    const char *expected[7] = {"basicsplit/libSliceEngine.so", "twap/libTempoEngine.so", "pov/libFlowEngine.so",
                               "compcond/libGateEngine.so",   "schedord/libClockEngine.so",
                               "gridord/libLatticeEngine.so", "iceberg/libVeilEngine.so"};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(QString::fromLocal8Bit(spi.MultiAlgoGetEngineDllPath(type)), base + QLatin1String(expected[type]));
    const char *first = spi.MultiAlgoGetEngineDllPath(0);
    // Both sides are char pointers, so the addresses are compared and not the text: a repeated
    // call must return the same buffer.
    EXPECT_EQ(spi.MultiAlgoGetEngineDllPath(0), first) << "the text stays valid";
    // 7 is one past the last type and -1 one before the first. Both give an empty string and not
    // null, so a caller can use the result as text without a check.
    for (int type : {7, -1}) {
        ASSERT_NE(spi.MultiAlgoGetEngineDllPath(type), nullptr);
        EXPECT_STREQ(spi.MultiAlgoGetEngineDllPath(type), "");
    }
}

} // namespace
