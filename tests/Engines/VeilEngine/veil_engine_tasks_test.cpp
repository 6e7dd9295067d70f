// The engine's interface: ids, default records, adding, reading, changing
// and deleting tasks, and the caches the caller refreshes.

#include "veil_engine_fixture.h"

namespace veiltest {
namespace {

// Each test drives the engine through its public calls, then checks two things: the records the
// calls return and the events a fake caller object has collected. Starting and deleting finish in
// the background, so tests wait for the engine to be idle before reading results. Clearing the
// caller's events after the setup leaves just those of the step under test. The first test builds
// its own engine, because it needs the state before Init; the others take theirs from the fixture.
TEST(VeilEngineApi, VersionLanguageAndNothingBeforeInit)
{
    EXPECT_STREQ(VeilEngineApi::GetApiVersion(), "IcebergApi_v1.0.0_20241129");

    FakeIcebergCaller caller;
    auto *api = new VeilEngineApiImpl([] { return at(10, 0, 0); }, 1u);
    // A language that is not accepted leaves the old one in place: 5 reads back as 0, and then 1
    // is taken.
    api->SetLanguage(5);
    EXPECT_EQ(api->GetLanguage(), 0);
    api->SetLanguage(1);
    EXPECT_EQ(api->GetLanguage(), 1);

    // Without a callback object Init makes no engine: every operation is inert.
    api->Init();
    EXPECT_EQ(api->GetNextMainTaskID(), 0);
    EXPECT_EQ(api->GetNextSubTaskID(), 0);
    EXPECT_FALSE(api->StartSubTasks({1}));
    EXPECT_TRUE(api->GetVecMainTask().empty());
    EXPECT_EQ(api->GetOneSubTask(1).SubTaskID, -1);

    // The callback object has to be registered before Init. The first Init made nothing, so this
    // second one creates the engine and ids start at 1.
    api->RegisterSpi(&caller);
    api->Init();
    // Main and sub task ids come from separate counters. The calls are interleaved to show it:
    // main gives 1, 2, 3 while sub gives 1, 2.
    EXPECT_EQ(api->GetNextMainTaskID(), 1);
    EXPECT_EQ(api->GetNextMainTaskID(), 2);
    EXPECT_EQ(api->GetNextSubTaskID(), 1);
    EXPECT_EQ(api->GetNextMainTaskID(), 3);
    EXPECT_EQ(api->GetNextSubTaskID(), 2);
    EXPECT_EQ(api->Reserved(), 0);

    // A log text is never a format.
    api->WriteLog("100% filled %s");
    // The list holds this single entry, so none of the calls before it left an event.
    EXPECT_EQ(caller.events(), std::vector<std::string>{"text 100% filled %s"});
    api->Release();
}

TEST_F(VeilEngineTest, DefaultRecordsForUnknownIds)
{
    // An unknown id yields a filled default record, not an error, so a caller recognizes it by the
    // id -1.
    const IcebergMainTaskField m = api->GetOneMainTask(99);
    EXPECT_EQ(m.MainTaskID, -1);
    EXPECT_EQ(m.State, '1');
    EXPECT_EQ(m.SubTaskCount, 0);
    EXPECT_EQ(m.TradeVolume, 0);
    const IcebergParamField &p = m.Param;
    EXPECT_EQ(p.BuyPriceType, 2);
    EXPECT_EQ(p.SellPriceType, 1);
    EXPECT_EQ(p.BuyFloatUnit, 1);
    EXPECT_EQ(p.SellFloatUnit, 1);
    EXPECT_EQ(p.MinLots, 1);
    EXPECT_EQ(p.MaxLots, 1);
    EXPECT_EQ(p.PartialTradeRatio, 50);
    EXPECT_EQ(p.InsertInterval, 3);
    EXPECT_EQ(p.CancelInterval, 3);
    EXPECT_EQ(p.IsTimed, 0);
    // One sum covers five fields that default to zero.
    EXPECT_EQ(p.MinOrderVolume + p.MaxOrderVolume + p.IcebergMode + p.MaxCancelCount + p.MaxRejectCount, 0);
    EXPECT_STREQ(p.AutoStartTime, "");

    const IcebergSubTaskField s = api->GetOneSubTask(99);
    EXPECT_EQ(s.MainTaskID, -1);
    EXPECT_EQ(s.SubTaskID, -1);
    EXPECT_EQ(s.State, '1');
    EXPECT_EQ(s.Param.PartialTradeRatio, 50);
    EXPECT_STREQ(s.Remark, "");
}

TEST_F(VeilEngineTest, AddMainTaskNotifiesAndCountsItsSubTasks)
{
    IcebergSubTaskField a = subTask("600000_1", '0', 500);
    IcebergSubTaskField b = subTask("600036_1", '0', 300);
    caller.securities["600036_1"] = mainBoard();
    b.SubTaskID = 9;   // the engine's counter follows the largest id added
    caller.clear();
    // The sub task with the larger id goes first, so the order of adding can be told from the
    // order of ids below.
    const int mainID = addMain({b, a}, "basket");

    const std::vector<std::string> ev = caller.events();
    ASSERT_EQ(ev.size(), 3u);
    // Sub tasks are reported in the order given and the main task last, once its sub tasks are in.
    EXPECT_EQ(ev[0], "sub added 9");
    EXPECT_EQ(ev[1], "sub added " + std::to_string(a.SubTaskID));
    EXPECT_EQ(ev[2], "main added " + std::to_string(mainID));
    EXPECT_EQ(caller.securityAsks(), (std::vector<std::string>{"600036_1", "600000_1"}));

    const IcebergMainTaskField m = api->GetOneMainTask(mainID);
    EXPECT_EQ(m.State, '1');
    EXPECT_EQ(m.SubTaskCount, 2);
    EXPECT_EQ(m.InitialCount, 2);
    // 300 + 500 from the two sub tasks.
    EXPECT_EQ(m.TotalVolume, 800);
    EXPECT_STREQ(m.TaskName, "basket");
    // The id 9 was set by hand, and the counter moved past it to 10, so a new id cannot collide
    // with it.
    EXPECT_EQ(api->GetNextSubTaskID(), 10);

    // Main task id 0 asks for the sub tasks of every main task. They come sorted by id: 9 was
    // added first but stands second.
    const auto all = api->GetVecSubTask(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].SubTaskID, a.SubTaskID);
    EXPECT_EQ(all[1].SubTaskID, 9);
    EXPECT_EQ(all[1].TotalVolume, 300);
    EXPECT_EQ(api->GetVecSubTask(mainID).size(), 2u);
    EXPECT_TRUE(api->GetVecSubTask(77).empty());
    EXPECT_EQ(api->GetVecMainTask().size(), 1u);

    // A sub task id that is already there is skipped.
    IcebergSubTaskField again = subTask();
    again.SubTaskID = 9;
    addMain({again});
    EXPECT_EQ(api->GetVecSubTask(0).size(), 2u);
    // The new main task is still created, but with no sub tasks, since its only one was skipped.
    EXPECT_EQ(api->GetVecMainTask().back().SubTaskCount, 0);
}

TEST_F(VeilEngineTest, StartsOnlyWhatExists)
{
    // This main task exists but has nothing in it to start or pause, so requests for it fail like
    // those for unknown ids.
    const int mainID = addMain({});
    caller.clear();
    EXPECT_FALSE(api->StartSubTasks({41, 42}));
    EXPECT_FALSE(api->StartMainTasks({mainID}));
    EXPECT_FALSE(api->PauseMainTasks({mainID}));
    EXPECT_FALSE(api->StopSubTasks({41}));
    EXPECT_TRUE(caller.events().empty());

    const int id = addOne();
    // One known id is enough for success: 41 is passed over and the other sub task starts.
    EXPECT_TRUE(api->StartSubTasks({41, id}));
    api->waitIdle();
    EXPECT_EQ(caller.count("subscribe 600000_1"), 1);
    EXPECT_EQ(sub(id).State, '2');
}

TEST_F(VeilEngineTest, ShortQuoteKeysAreIgnored)
{
    const int id = addOne();
    start(id);
    ASSERT_EQ(caller.orderCount(), 1u);
    sendLast();
    // The caller does hold a quote under the short key, so an unchanged read count means the
    // engine never asked for it.
    caller.setQuote("600000", book("600000"));
    const int reads = caller.quoteReads();
    quote("600000");
    EXPECT_EQ(caller.quoteReads(), reads);
}

TEST_F(VeilEngineTest, DeletingTheOnlySubTaskKeepsItsMainTask)
{
    const int id = addOne('0', 700);
    // The main task's id is read now, because the sub task's record is gone after the deletion.
    const int mainID = sub(id).MainTaskID;
    start(id);
    caller.clear();
    api->DeleteSubTasks({id});
    api->waitIdle();

    const IcebergMainTaskField m = api->GetOneMainTask(mainID);
    EXPECT_EQ(m.MainTaskID, mainID);
    // The main task stays, with its counts at zero and its volume down from 700 to 0.
    EXPECT_EQ(m.SubTaskCount, 0);
    EXPECT_EQ(m.RunningCount + m.StoppedCount + m.InitialCount, 0);
    EXPECT_EQ(m.TotalVolume, 0);
    EXPECT_EQ(api->GetOneSubTask(id).SubTaskID, -1);
    // The stop job's own notifications may come in between; the order of
    // the deletion's is fixed.
    std::vector<std::string> ev;
    // Keeps events that begin with "main" and the exact text "sub deleted", and drops the rest.
    for (const std::string &e : caller.events())
        if (e.rfind("main", 0) == 0 || e == "sub deleted")
            ev.push_back(e);
    const auto deleted = std::find(ev.begin(), ev.end(), "sub deleted");
    ASSERT_NE(deleted, ev.end());
    ASSERT_NE(deleted + 1, ev.end());
    EXPECT_EQ(*(deleted + 1), "main changed " + std::to_string(mainID));

    // The deleted task's live order was cancelled; its quotes reach nobody.
    EXPECT_EQ(caller.cancelCount(), 0u);   // its order was never reported sent
    const int reads = caller.quoteReads();
    quote();
    EXPECT_EQ(caller.quoteReads(), reads);
}

TEST_F(VeilEngineTest, DeletingAMainTaskRemovesItsSubTasks)
{
    IcebergSubTaskField a = subTask();
    IcebergSubTaskField b = subTask();
    const int mainID = addMain({a, b});
    const int other = addOne();
    // Only the first sub task runs; the second is idle and the third belongs to another main task,
    // which must survive.
    start(a.SubTaskID);
    // The order is reported as sent here, unlike in the test before, so there is something to
    // cancel.
    const std::string key = sendLast();
    caller.clear();
    api->DeleteMainTasks({mainID});
    api->waitIdle();

    EXPECT_EQ(api->GetOneMainTask(mainID).MainTaskID, -1);
    EXPECT_EQ(api->GetVecSubTask(0).size(), 1u);
    EXPECT_EQ(api->GetVecSubTask(0)[0].SubTaskID, other);
    EXPECT_EQ(caller.count("main deleted"), 1);
    // Two sub tasks go, yet a single "sub deleted" is reported.
    EXPECT_EQ(caller.count("sub deleted"), 1);
    // Stopping on the way out cancels the live child order.
    ASSERT_EQ(caller.cancelCount(), 1u);
    EXPECT_EQ(caller.cancel(0).OrderRef, 1);
    EXPECT_EQ(caller.cancel(0).SubTaskID, a.SubTaskID);
    // Returns for a deleted task are ignored.
    report(key, '6', 0);
    // The late return must not bring the record back.
    EXPECT_EQ(api->GetOneSubTask(a.SubTaskID).SubTaskID, -1);
}

TEST_F(VeilEngineTest, ParameterChangesNotify)
{
    const int id = addOne();
    const int mainID = sub(id).MainTaskID;
    caller.clear();
    IcebergParamField p = params(300, 500);
    p.IcebergMode = 1;
    api->ModifyMainTaskParam(mainID, p);
    api->ModifySubTaskParam(id, p);
    // No task has id 99, so these two calls change nothing and add no event to the list below.
    api->ModifyMainTaskParam(99, p);
    api->ModifySubTaskParam(99, p);
    // Changing the main task's parameters reports the main task alone; the sub task's event comes
    // from its own call.
    EXPECT_EQ(caller.events(), (std::vector<std::string>{"main changed " + std::to_string(mainID),
                                                          "sub changed " + std::to_string(id)}));
    EXPECT_EQ(api->GetOneMainTask(mainID).Param.MinOrderVolume, 300);
    EXPECT_EQ(sub(id).Param.MaxOrderVolume, 500);
    EXPECT_EQ(sub(id).Param.IcebergMode, 1);
}

TEST_F(VeilEngineTest, CachesFollowTheCallersUpdates)
{
    const int id = addOne('1');
    caller.securities["000001_2"] = mainBoard();
    const int idle = addOne('1', 1000, params(), "000001_2");
    start(id);
    caller.clear();

    // Only securities of started sub tasks are watched.
    api->OnUpdatePositionBySecurity("600000_1_A123");
    api->OnUpdatePositionBySecurity("000001_2_B456");
    api->OnUpdatePositionBySecurity("600000_A123");
    api->OnUpdatePositionBySecurity("600000");
    // Four updates lead to one question. The account part is cut from "600000_1_A123", "000001_2"
    // belongs to a task that was not started, and the last two keys lack the market part.
    EXPECT_EQ(caller.positionAsks(), std::vector<std::string>{"600000_1"});

    // A watched security that the caller no longer knows leaves the cache;
    // an unwatched one keeps its data.
    caller.securities.clear();
    api->OnUpdateAllSecurity();
    MyIcebergSecInfo info;
    EXPECT_FALSE(api->manager()->GetSecurityInfo("600000_1", info));
    EXPECT_TRUE(api->manager()->GetSecurityInfo("000001_2", info));
    (void)idle;

    caller.accountMoney = 4321.5;
    api->OnUpdateTradingAccount();
    double money = 0;
    ASSERT_TRUE(api->manager()->GetAccountMoney(money));
    EXPECT_DOUBLE_EQ(money, 4321.5);
}

TEST_F(VeilEngineTest, ParameterAndProgressDumps)
{
    // A default parameter record makes the defaults visible in the dump, such as 50 for the ratio
    // and 3,3 for the intervals; empty texts leave nothing between their commas.
    IcebergSubTaskField s = subTask("600000_1", '1', 1000, IcebergParamField());
    addMain({s});
    EXPECT_EQ(task(s.SubTaskID)->FormatParamLog(),
              "[#" + std::to_string(s.SubTaskID) + "] 600000_1 Param,1,1000,0,,,2,1,0.00,1,1,0.00,1,1,0,50,3,3,0,0");
    EXPECT_EQ(task(s.SubTaskID)->FormatReturnLog(),
              "[#" + std::to_string(s.SubTaskID) + "] 600000_1 Rts,1,09:00:00,,,0,0,0,0.00,0,0,0.000");
}

TEST_F(VeilEngineTest, LogLinesAndMessagesAreCutBetweenCharacters)
{
    const int id = addOne();
    caller.clear();
    task(id)->WriteTaskLog(std::string(600, 'x'));
    // An odd start puts a two-byte character across the 500th byte.
    std::string gbkText = "y";
    // One byte and 300 pairs make 601 bytes. The 250th pair takes bytes 500 and 501, so the cut
    // falls before it, at 1 + 249 * 2 = 499.
    for (int i = 0; i < 300; ++i)
        gbkText += "\xd6\xd0";   // 中
    task(id)->WriteTaskLog(gbkText);
    task(id)->ShowMessageBox(gbkText);
    const auto log = caller.fileLog();
    // Two lines for three calls: the message box writes nothing to the file log.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::string(500, 'x'));
    EXPECT_EQ(log[1].size(), 499u);
    EXPECT_EQ(log[1], gbkText.substr(0, 499));
    ASSERT_EQ(caller.messageBoxes().size(), 1u);
    // The limit counts GBK bytes, before the text becomes UTF-8, so the box's text may be longer
    // than 500 bytes.
    EXPECT_EQ(caller.messageBoxes()[0], utf8(gbkText.substr(0, 499)));
}

} // namespace
} // namespace veiltest
