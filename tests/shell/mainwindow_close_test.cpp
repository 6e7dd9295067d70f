// Closing main windows and quitting, the stack of modal dialogs and the
// floating dialog host.
#include "mainwindow_fixture.h"

#include "shell/DlgContentRegistry.h"
#include "shell/FramelessWindow.h"
#include "shell/ISubModuleDlg.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace LOZ_SC_Space;
using namespace lantest;

namespace {

// Tests that really quit change two states that outlive them, the ready-to-quit mark of wm and the
// global gIsPostAutoUpdate. TearDown puts both back, or the windows of the next test would open in
// a program that is already ending.
class CloseTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so that wm and the desks are used only
        // while the base setup stands.
        MainWindowTest::SetUp();
        installDesks(allDesks());
        gIsPostAutoUpdate = true;
    }
    void TearDown() override
    {
        wm->setReadyToQuit(false);
        gIsPostAutoUpdate = true;
        MainWindowTest::TearDown();
    }
    // postEvent takes over the event, and processEvents delivers it from the loop before the
    // helper returns. A window that closes is deleted later, so tests call flushDeletes before
    // they look at their QPointer.
    static void requestClose(Lanterm *w)
    {
        QCoreApplication::postEvent(w, new QEvent(QEvent::Close));
        QCoreApplication::processEvents();
    }
    // The slot is called by name and runs directly, as the window lives in this thread. The closes
    // it asks for are posted events, which processEvents then delivers.
    static void quit(Lanterm *w)
    {
        QMetaObject::invokeMethod(w, "slot_action_quitapp");
        QCoreApplication::processEvents();
    }
    // A primary window whose strategy panel of the kind runs tasks.
    Lanterm *openRunning(ShellStore *s, Subwin_Type kind)
    {
        s->setIsAllSecInfoQryFinishedOnce(true);
        Lanterm *w = openWindow(s);
        w->getLayout()->addSubWin(kind);
        setRunning(w, kind, true);
        return w;
    }
    // Reads the file back with the program's own loader. The caller owns the records and has to
    // delete them.
    QVector<WinInfo *> saved(ShellStore *s) { return Lanterm::LoadLayoutFromJson(s->getSubWinJsonFilePath()); }
};

// Closing the last window ends the program, so running tasks refuse it. The refusal comes before
// the question and before any saving: one message, no confirm, no layout file.
TEST_F(CloseTest, TheOnlyWindowWithARunningTaskStaysWithoutAQuestion)
{
    ShellStore *s = addAccount(ApiType_Stock);
    // The QPointer turns null once the window is deleted, so testing it tells whether the window
    // survived without touching freed memory.
    QPointer<Lanterm> w = openRunning(s, Subwin_Type::GridOrder);

    requestClose(w);
    flushDeletes();
    ASSERT_TRUE(w);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("有任务仍在执行中无法退出，请先暂停或停止所有任务。\n\t-网格单"));
    EXPECT_TRUE(seam.confirms.isEmpty());
    EXPECT_FALSE(QFile::exists(s->getSubWinJsonFilePath()));
}

// The same kind of close as in the test before, but another window remains. The program does not
// end, so the tasks running in the primary window neither block the close nor cause a question.
TEST_F(CloseTest, AFurtherWindowClosesAloneWhileAnotherRunsTasks)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *primary = openRunning(s, Subwin_Type::Iceberg);
    QPointer<Lanterm> further = openWindow(s, false);

    requestClose(further);
    flushDeletes();
    EXPECT_FALSE(further);
    EXPECT_TRUE(seam.infos.isEmpty());
    EXPECT_TRUE(seam.confirms.isEmpty());
    EXPECT_EQ(wm->mainWindows.all(), QVector<Lanterm *>{primary});
    EXPECT_FALSE(wm->getReadyToQuit());
}

// The quit comes from the window that runs nothing, so the message can only result from a check
// over all windows. Its wording speaks of leaving the program, where the refused close of a single
// window does not.
TEST_F(CloseTest, QuittingIsRefusedWhileAnyWindowRunsTasks)
{
    ShellStore *s = addAccount(ApiType_Stock);
    openRunning(s, Subwin_Type::Iceberg);
    QPointer<Lanterm> further = openWindow(s, false);

    quit(further);
    flushDeletes();
    ASSERT_TRUE(further);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("有任务仍在执行中无法退出程序，请先暂停或停止所有任务。\n\t-冰山委托"));
    EXPECT_TRUE(seam.confirms.isEmpty());

    // The refused quit is forgotten: a plain close now closes alone.
    requestClose(further);
    flushDeletes();
    EXPECT_FALSE(further);
    // Still the one message of the refused quit. Had the quit stayed pending, this close would
    // have been checked against the running tasks and added a second.
    EXPECT_EQ(seam.infos.size(), 1);
}

// Cancel has to stop the quit before its first lasting step: the ready mark, both files and the
// global flag are each checked for a trace.
TEST_F(CloseTest, DecliningTheQuitLeavesEverythingAsItWas)
{
    ShellStore *s = addAccount(ApiType_Stock);
    QPointer<Lanterm> w = openWindow(s);
    seam.confirmAnswer = QMessageBox::Cancel;
    requestClose(w);
    flushDeletes();
    ASSERT_TRUE(w);
    EXPECT_EQ(seam.confirms.size(), 1);
    EXPECT_FALSE(wm->getReadyToQuit());
    EXPECT_FALSE(QFile::exists(s->getSubWinJsonFilePath()));
    EXPECT_FALSE(QFile::exists(s->getTableHeaderFilePath()));
    EXPECT_TRUE(gIsPostAutoUpdate);
}

TEST_F(CloseTest, ConfirmedQuitSavesAndClosesEveryWindow)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    QPointer<Lanterm> wa = openWindow(a);
    QPointer<Lanterm> wb = openWindow(b, false);
    // The global starts as true in SetUp. With false here, the check after the quit can tell that
    // the confirmed quit passed this value on.
    wm->isPostAutoUpdate = false;
    seam.confirmAnswer = QMessageBox::Ok;

    quit(wb);
    // One round may not be enough, as handling the events and deletes of one round can post more
    // for the next.
    for (int i = 0; i < 3; ++i)
        flushDeletes();
    EXPECT_FALSE(wa);
    EXPECT_FALSE(wb);
    EXPECT_TRUE(wm->mainWindows.all().isEmpty());
    EXPECT_TRUE(wm->getReadyToQuit());
    EXPECT_FALSE(gIsPostAutoUpdate);
    // One question covers the whole program, although two windows close.
    EXPECT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(QFile::exists(a->getSubWinJsonFilePath()));
    EXPECT_TRUE(QFile::exists(b->getSubWinJsonFilePath()));
}

// Two groups are kept apart: tasks that cannot come back, and tasks whose file could not be
// written and gets another try. Cancelling each time leaves the same windows open for the second
// quit.
TEST_F(CloseTest, TheQuitQuestionNamesTheTasksThatWillNotComeBackAndThoseTheQuitSavesAgain)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    a->setIsAllSecInfoQryFinishedOnce(true);
    b->setIsAllSecInfoQryFinishedOnce(true);
    QPointer<Lanterm> wa = openWindow(a);
    QPointer<Lanterm> wb = openWindow(b, false);
    wa->getLayout()->addSubWin(Subwin_Type::ScheduledOrder);
    wb->getLayout()->addSubWin(Subwin_Type::CompoundCondition);
    // The angle brackets in the name are there on purpose. The question is HTML, so they must
    // arrive as &lt; and &gt; or the name would vanish as a tag.
    setUnrestored(wa, Subwin_Type::ScheduledOrder, {QStringLiteral("#1 <午后>(暂停)"), QStringLiteral("#2 (未启动)")});
    setUnrestored(wb, Subwin_Type::CompoundCondition, {QStringLiteral("#5 (暂停)")});
    seam.confirmAnswer = QMessageBox::Cancel;

    quit(wa);
    flushDeletes();
    ASSERT_TRUE(wa);
    ASSERT_EQ(seam.confirms.size(), 1);
    // The tasks of both windows are listed, whichever one quits. The entry of wb stands before
    // that of wa, though wa was opened first and asks. Comparing as std::string lets a mismatch
    // print as readable UTF-8.
    EXPECT_EQ(seam.confirms.first().toStdString(),
              QStringLiteral("<font size='4'>是否确认退出程序？</font><br><br>以下等待或暂停中的任务退出后不会恢复："
                             "<br>&nbsp;&nbsp;-组合条件单：#5 (暂停)"
                             "<br>&nbsp;&nbsp;-定时委托：#1 &lt;午后&gt;(暂停)，#2 (未启动)").toStdString());
    EXPECT_FALSE(wm->getReadyToQuit());

    // Tasks a failed write left out of their file are not told lost: the
    // quit writes the file once more, and the question says so, and why.
    UnsavedTasks service(a->getUserDataID(), {QStringLiteral("TWAP #8 SZ000001(暂停)")},
                         QStringLiteral("TWAP任务文件未能保存：写入出错：<磁盘已满>"));
    quit(wa);
    flushDeletes();
    ASSERT_TRUE(wa);
    // The seam keeps adding to its list, so the second question is the last of two.
    ASSERT_EQ(seam.confirms.size(), 2);
    // The first group is unchanged and the TWAP task appears only in the second. The reason for
    // the failed write is escaped like the task names.
    EXPECT_EQ(seam.confirms.last().toStdString(),
              QStringLiteral("<font size='4'>是否确认退出程序？</font><br><br>以下等待或暂停中的任务退出后不会恢复："
                             "<br>&nbsp;&nbsp;-组合条件单：#5 (暂停)"
                             "<br>&nbsp;&nbsp;-定时委托：#1 &lt;午后&gt;(暂停)，#2 (未启动)"
                             "<br><br>以下等待或暂停中的任务未能存入任务文件（TWAP任务文件未能保存：写入出错：&lt;磁盘已满&gt;），"
                             "退出时将再保存一次，保存成功才会在下次启动时恢复："
                             "<br>&nbsp;&nbsp;-算法交易：TWAP #8 SZ000001(暂停)").toStdString());
    EXPECT_FALSE(wm->getReadyToQuit());
}

// Restoring the layout lets events through: a close asked meanwhile waits
// until the window is set up and registered, then runs as any other.
TEST_F(CloseTest, ACloseDuringTheRestoreWaitsUntilTheWindowIsSetUp)
{
    ShellStore *s = addAccount(ApiType_Stock);
    {
        // The inner scope closes the file, and so flushes it, before openWindow reads it.
        QFile f(s->getSubWinJsonFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"([{"Rect":{"x":0,"y":0,"width":900,"height":500},"IsMain":true,"WinState":2,"childs":[
{"Name":"委托明细","IsActive":false,"WinType":1,"WinState":2,"Rect":{"x":0,"y":0,"width":400,"height":300}},
{"Name":"成交明细","IsActive":true,"WinType":2,"WinState":2,"Rect":{"x":400,"y":0,"width":400,"height":300}}]}])");
    }
    QPointer<Lanterm> closedEarly;
    // A zero timer fires as soon as events are processed, which here happens inside openWindow.
    // The window has not been returned yet at that point, so it is looked up among the top-level
    // widgets.
    QTimer::singleShot(0, [&closedEarly] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *l = qobject_cast<Lanterm *>(top)) {
                closedEarly = l;
                l->close();
            }
        }
    });
    // Set before the window opens, since the waiting close asks its question as soon as it runs.
    seam.confirmAnswer = QMessageBox::Ok;

    QPointer<Lanterm> w = openWindow(s);
    ASSERT_TRUE(closedEarly) << "the close came while the layout was restored";
    ASSERT_TRUE(w);
    EXPECT_EQ(w, closedEarly);
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::TradeDetail)) << "the restore went on to its end";
    // The close has been asked for but not yet carried out: openWindow returned a complete window
    // and no question has come up.
    EXPECT_TRUE(seam.confirms.isEmpty());

    for (int i = 0; i < 3; ++i)
        flushDeletes();
    EXPECT_EQ(seam.confirms.size(), 1) << "the only window asks before the program quits";
    EXPECT_FALSE(w);
    EXPECT_TRUE(wm->mainWindows.all().isEmpty());
}

TEST_F(CloseTest, QuittingWritesThePrimaryWindowsRecordWhicheverWindowQuits)
{
    // Quitting from the primary and from the further window must write the same record.
    for (bool fromPrimary : {true, false}) {
        SCOPED_TRACE(fromPrimary);
        // The quit of the first round leaves the mark set, and the second round has to start from
        // a running program.
        wm->setReadyToQuit(false);
        ShellStore *s = addAccount(ApiType_Stock);
        QPointer<Lanterm> primary = openWindow(s);
        primary->setGeometry(10, 20, 1200, 500);
        QPointer<Lanterm> further = openWindow(s, false);
        // A geometry that differs in all four values, so the saved rectangle shows which window it
        // came from.
        further->setGeometry(30, 40, 1150, 450);
        seam.confirmAnswer = QMessageBox::Ok;

        quit(fromPrimary ? primary : further);
        for (int i = 0; i < 3; ++i)
            flushDeletes();
        ASSERT_FALSE(primary);
        ASSERT_FALSE(further);
        const QVector<WinInfo *> records = saved(s);
        // Two windows of one account leave a single record, and the rectangle below is the
        // primary's, not (30, 40, 1150, 450).
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records.first()->IsMain);
        EXPECT_EQ(records.first()->Rect, QRect(10, 20, 1200, 500));
        qDeleteAll(records);
    }
}

// The window's files are saved as it closes, and the event loop stops soon
// after: a failed save is shown within the close, not left to the loop.
TEST_F(CloseTest, AFailedSaveAsTheProgramEndsIsShownWhileTheWindowCloses)
{
    ShellStore *s = addAccount(ApiType_Stock);
    ShellStore *other = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    QPointer<Lanterm> w = openWindow(s);
    QPointer<Lanterm> further = openWindow(other, false);
    QTemporaryDir outside;
    const QString layoutFolder = s->getLayoutDirectory();
    const QString otherFolder = other->getLayoutDirectory();
    // Each layout folder is replaced by a link to a folder outside. The real folder has to go
    // first, because link fails if the name is taken. The save must refuse to write through the
    // link.
    for (const QString &folder : {layoutFolder, otherFolder}) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QFile::link(outside.path(), folder));
    }
    const QString columns = s->getTableHeaderFilePath();
    // A folder in the place of the column file makes that second save fail for a different reason,
    // so the two messages can be told apart.
    ASSERT_TRUE(QDir().mkpath(columns));
    // Drops whatever was told during setup, so that the counts below cover the quit alone.
    seam.infos.clear();
    seam.confirmAnswer = QMessageBox::Ok;

    // The quit helper is not used here, as it would run the whole loop. Only the close events of
    // this window are sent, so a message left to a later event would be missing from the count.
    QMetaObject::invokeMethod(w, "slot_action_quitapp");
    QCoreApplication::sendPostedEvents(w, QEvent::Close);
    ASSERT_EQ(seam.infos.size(), 2);
    const QString layout = seam.infos[0].text;
    EXPECT_TRUE(layout.startsWith(QStringLiteral("窗口布局文件保存失败（路径中的文件夹"))) << layout.toStdString();
    EXPECT_TRUE(layout.endsWith(layoutFolder + QStringLiteral("/WinLayout.json"))) << layout.toStdString();
    const QString cols = seam.infos[1].text;
    EXPECT_TRUE(cols.startsWith(QStringLiteral("列配置文件无法读取（它不是普通文件），未覆盖该文件"))) << cols.toStdString();
    EXPECT_TRUE(cols.endsWith(columns)) << cols.toStdString();
    // The further window closes after it, as the program ends, and tells
    // within its own close too.
    QCoreApplication::sendPostedEvents(further, QEvent::Close);
    // Only the layout folder of this account was blocked, so its window adds one message to the
    // two of the first.
    ASSERT_EQ(seam.infos.size(), 3);
    EXPECT_TRUE(seam.infos[2].text.startsWith(QStringLiteral("窗口布局文件保存失败"))) << seam.infos[2].text.toStdString();
    EXPECT_TRUE(seam.infos[2].text.endsWith(otherFolder + QStringLiteral("/WinLayout.json")));

    for (int i = 0; i < 3; ++i)
        flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_FALSE(further);
    EXPECT_EQ(seam.infos.size(), 3) << "each told once";
    // Nothing was written through the links into the folder they point to.
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Removing a link leaves its target alone. The links must not stay behind in the place of the
    // layout folders.
    ASSERT_TRUE(QFile::remove(layoutFolder));
    ASSERT_TRUE(QFile::remove(otherFolder));
}

// The quit's boxes as real ones are: each runs a loop while it is open,
// where the next would arrive. Both failed saves are told one after the
// other, the second once the first is closed, before the window goes.
TEST_F(CloseTest, TheFailedSavesOfAQuitAreToldOneAfterTheOther)
{
    ShellStore *s = addAccount(ApiType_Stock);
    QPointer<Lanterm> w = openWindow(s);
    QTemporaryDir outside;
    const QString layoutFolder = s->getLayoutDirectory();
    ASSERT_TRUE(QDir(layoutFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), layoutFolder));
    ASSERT_TRUE(QDir().mkpath(s->getTableHeaderFilePath()));
    seam.infos.clear();
    seam.confirmAnswer = QMessageBox::Ok;
    seam.runsLoop = true;

    QMetaObject::invokeMethod(w, "slot_action_quitapp");
    QCoreApplication::sendPostedEvents(w, QEvent::Close);
    // The highest number of boxes open at once. Two would mean that the second message came up
    // inside the loop of the first.
    EXPECT_EQ(seam.mostOpen, 1);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("窗口布局文件保存失败"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[1].text.startsWith(QStringLiteral("列配置文件无法读取"))) << seam.infos[1].text.toStdString();
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(seam.infos.size(), 2);
    ASSERT_TRUE(QFile::remove(layoutFolder));
}

TEST_F(CloseTest, QuittingClosesModalDialogsTopFirstBeforeSaving)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    auto *first = new FramelessFloatDlg(s->getUserDataID(), Subwin_Type::StrategySetting,
                                        Qt::Dialog | Qt::FramelessWindowHint, w);
    auto *second = new FramelessFloatDlg(s->getUserDataID(), Subwin_Type::AddStrategy,
                                         Qt::Dialog | Qt::FramelessWindowHint, w);
    w->addModalDlg(first);
    w->addModalDlg(second);
    // Each dialog notes its own rejection, so the list shows the order in which they closed: added
    // as first, second, they must go as second, first.
    QStringList order;
    QObject::connect(first, &QDialog::rejected, [&] { order << QStringLiteral("first"); });
    QObject::connect(second, &QDialog::rejected, [&] { order << QStringLiteral("second"); });
    bool savedBeforeDialogsClosed = false;
    // The first dialog goes last, so looking for the layout file at this moment shows whether
    // saving began while a dialog was still open.
    QObject::connect(first, &QDialog::rejected, [&] { savedBeforeDialogsClosed = QFile::exists(s->getSubWinJsonFilePath()); });
    seam.confirmAnswer = QMessageBox::Ok;
    quit(w);
    EXPECT_EQ(order, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_FALSE(savedBeforeDialogsClosed);
    // w is a plain pointer and the closed window is deleted by flushDeletes, so the count has to
    // be read before that call.
    EXPECT_EQ(w->modalDlgCount(), 0);
    flushDeletes();
}

// A termination request (a system shutdown) is a quit nobody answers: the
// dialog on screen is cancelled, running tasks hold nothing, every window
// saves and closes, and no question or message waits for a user.
TEST_F(CloseTest, AnEndOnTerminationQuitsWithoutAskingAndSavesAsAQuitDoes)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    QPointer<Lanterm> wa = openRunning(a, Subwin_Type::Iceberg);
    QPointer<Lanterm> wb = openWindow(b, false);
    QSignalSpy saveFiles(wm, &WindowManager::signal_SaveFilesBeforeQuit);
    auto *dlg = new FramelessFloatDlg(a->getUserDataID(), Subwin_Type::StrategySetting,
                                      Qt::Dialog | Qt::FramelessWindowHint, wa);
    wa->addModalDlg(dlg);
    // exec blocks this test, so the request is queued beforehand and runs inside the dialog's own
    // loop. The test goes on only if ending the program also rejects the dialog.
    QTimer::singleShot(0, wm, [this] { wm->endOnTermination(); });
    EXPECT_EQ(dlg->exec(), int(QDialog::Rejected)) << "the dialog's own loop returns";
    // The deletes are flushed within the condition, as the windows go over several rounds of the
    // loop.
    EXPECT_TRUE(waitFor([&] { flushDeletes(); return !wa && !wb; }, 10000));
    EXPECT_TRUE(wm->mainWindows.all().isEmpty());
    EXPECT_TRUE(wm->getReadyToQuit());
    EXPECT_TRUE(wm->isEndingOnTermination());
    EXPECT_TRUE(seam.confirms.isEmpty()) << "no question";
    EXPECT_TRUE(seam.infos.isEmpty()) << "no message";
    // The signal is sent once for the whole quit, not once for each of the two windows.
    EXPECT_EQ(saveFiles.size(), 1);
    EXPECT_TRUE(QFile::exists(a->getSubWinJsonFilePath()));
    EXPECT_TRUE(QFile::exists(b->getSubWinJsonFilePath()));
    EXPECT_TRUE(QFile::exists(a->getTableHeaderFilePath()));
}

// ---- floating dialog host

class FloatDlgTest : public MainWindowTest
{
protected:
    // A content without behaviour of its own. The test emits its signals itself, so what happens
    // next is the doing of the host dialog.
    class SignalContent : public ISubModuleDlg
    {
    public:
        using ISubModuleDlg::ISubModuleDlg;
    };
    // The dialog is put on the window's stack before it is shown, so closing it can be checked
    // through modalDlgCount. show returns at once, where exec would hold the test.
    FramelessFloatDlg *open(Lanterm *w, int kind)
    {
        auto *dlg = new FramelessFloatDlg(w->getUDID(), Subwin_Type(kind), Qt::Dialog | Qt::FramelessWindowHint, w);
        w->addModalDlg(dlg);
        dlg->show();
        return dlg;
    }
};

TEST_F(FloatDlgTest, KindsCloseOnTheirSignalsAndTheCloseButton)
{
    installDesks(allDesks());
    // These two kinds get a plain content for this test. The registry is static, so the makers are
    // taken out again at the end.
    for (Subwin_Type k : {Subwin_Type::PasswordUpdate, Subwin_Type::BasketAdd})
        DlgContentRegistry::registerMaker(k, [](int, Subwin_Type, QWidget *p) { return new SignalContent(p); });
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    struct Case
    {
        int kind;
        bool onOk, onCancel;
    };
    // The flags say which signal closes the kind. PasswordUpdate stays open on both, the settings
    // kinds and AccountManager close on cancel only, and AddStrategy and BasketAdd close on
    // either.
    const Case cases[] = {{Subwin_Type::PasswordUpdate, false, false}, {Subwin_Type::AccountManager, false, true},
                          {Subwin_Type::StrategySetting, false, true}, {Subwin_Type::GridOrderSetting, false, true},
                          {Subwin_Type::AddStrategy, true, true},      {Subwin_Type::BasketAdd, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        for (bool ok : {true, false}) {
            QPointer<FramelessFloatDlg> dlg = open(w, c.kind);
            ASSERT_TRUE(dlg->getSubWid());
            if (ok)
                emit dlg->getSubWid()->signal_pushbutton_ok();
            else
                emit dlg->getSubWid()->signal_pushbutton_cancel();
            flushDeletes();
            // For AccountManager, ok must leave the dialog open and cancel must delete it. A
            // dialog that stays is then closed by its button, which has to work for every kind.
            EXPECT_EQ(!dlg, ok ? c.onOk : c.onCancel);
            if (dlg) {
                QTest::mouseClick(child(dlg, "pushButton_subwin_close"), Qt::LeftButton);
                flushDeletes();
                EXPECT_FALSE(dlg);
            }
        }
    }
    EXPECT_EQ(w->modalDlgCount(), 0);
    for (Subwin_Type k : {Subwin_Type::PasswordUpdate, Subwin_Type::BasketAdd})
        DlgContentRegistry::registerMaker(k, nullptr);
}

TEST_F(FloatDlgTest, TheCloseButtonClosesThisDialogEvenWithoutContent)
{
    // No desk: the settings dialog of the algorithmic desk has no content.
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    QPointer<FramelessFloatDlg> lower = open(w, Subwin_Type::StrategySetting);
    QPointer<FramelessFloatDlg> upper = open(w, Subwin_Type::GridOrderSetting);
    EXPECT_EQ(lower->getSubWid(), nullptr);
    EXPECT_EQ(child<QLabel>(lower, "label_subwin_title")->text(), QStringLiteral("算法参数设置"));
    // The window's own title, for the task bar and the window list.
    EXPECT_EQ(lower->windowTitle(), QStringLiteral("算法参数设置 - ") + WindowManager::instance()->getTitle());
    QSignalSpy rejected(lower, &QDialog::rejected);

    // The lower dialog is clicked while another lies above it. The button must close its own
    // dialog and not the top of the stack.
    QTest::mouseClick(child(lower, "pushButton_subwin_close"), Qt::LeftButton);
    flushDeletes();
    EXPECT_FALSE(lower);
    EXPECT_EQ(rejected.size(), 1);
    ASSERT_TRUE(upper);
    // The lower dialog left the stack from below, and the upper one is still there to be closed as
    // the top.
    EXPECT_EQ(w->modalDlgCount(), 1);
    w->closeTopModalDlg();
    flushDeletes();
    EXPECT_FALSE(upper);
}

TEST_F(FloatDlgTest, ARefusingContentKeepsTheDialogAndAltF4NeverCloses)
{
    installDesks(allDesks());
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    QPointer<FramelessFloatDlg> dlg = open(w, Subwin_Type::StrategySetting);
    // The content is asked before its dialog closes, and this property makes it say no.
    dlg->getSubWid()->setProperty("refuseClose", true);
    QTest::mouseClick(child(dlg, "pushButton_subwin_close"), Qt::LeftButton);
    flushDeletes();
    ASSERT_TRUE(dlg);
    // close sends the close event that Alt+F4 would. The dialog turns it down, so the call returns
    // false and the dialog stays visible.
    EXPECT_FALSE(dlg->close());
    EXPECT_TRUE(dlg->isVisible());
}

// Escape is the close button: the content is asked, as there, and a dialog
// it lets go leaves the window's stack of dialogs and goes.
TEST_F(FloatDlgTest, EscapeClosesAsTheCloseButtonDoes)
{
    installDesks(allDesks());
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    QPointer<FramelessFloatDlg> dlg = open(w, Subwin_Type::StrategySetting);
    QSignalSpy rejected(dlg, &QDialog::rejected);
    dlg->getSubWid()->setProperty("refuseClose", true);
    QTest::keyClick(dlg, Qt::Key_Escape);
    flushDeletes();
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    // QDialog by itself rejects on Escape. No signal here means that the content was asked first
    // and its refusal was kept.
    EXPECT_EQ(rejected.size(), 0);
    EXPECT_EQ(w->modalDlgCount(), 1);

    // Only the answer of the content changes, so the same key on the same dialog now closes it.
    dlg->getSubWid()->setProperty("refuseClose", false);
    QTest::keyClick(dlg, Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(dlg);
    EXPECT_EQ(rejected.size(), 1);
    EXPECT_EQ(w->modalDlgCount(), 0);
}

// Which borders can be gripped depends on the kind, not just on its size limits, so three kinds
// are probed at the same corner.
TEST_F(FloatDlgTest, SizesAndBorderHits)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    FramelessFloatDlg *fixed = open(w, Subwin_Type::AccountManager);
    EXPECT_EQ(fixed->size(), QSize(500, 380));
    // Equal minimum and maximum make the size fixed, so even the corner offers no grip.
    EXPECT_EQ(fixed->minimumSize(), fixed->maximumSize());
    EXPECT_EQ(fixed->hitTest(QPoint(0, 0)), HitNone);

    FramelessFloatDlg *alert = open(w, Subwin_Type::AlertInfo);
    EXPECT_EQ(alert->size(), QSize(400, 400));
    EXPECT_EQ(alert->minimumSize(), QSize(300, 300));
    // This kind may shrink to 300 by 300, and yet its corner gives no hit.
    EXPECT_EQ(alert->hitTest(QPoint(0, 0)), HitNone);

    FramelessFloatDlg *limited = open(w, Subwin_Type::SOModifySubTaskParam);
    EXPECT_EQ(limited->maximumSize(), QSize(300, 350));
    // At the corner both edges are in reach, and the combined hit wins over either one alone.
    EXPECT_EQ(limited->hitTest(QPoint(0, 0)), HitTopLeft);
    EXPECT_EQ(limited->hitTest(QPoint(249, 125)), HitRight);

    // Dragging a border resizes; a press there starts no title drag.
    FramelessFloatDlg *grid = open(w, Subwin_Type::GridOrderSetting);
    grid->move(10, 10);
    // The events go to the native window, which exists because open has shown the dialog.
    QWindow *native = grid->windowHandle();
    ASSERT_TRUE(native);
    // Two pixels below the top edge is within the border, and the cursor shows it before any
    // button is pressed.
    QTest::mouseMove(native, QPoint(450, 2));
    EXPECT_EQ(grid->cursor().shape(), Qt::SizeVerCursor);
    QTest::mousePress(native, Qt::LeftButton, {}, QPoint(450, 2));
    QTest::mouseMove(native, QPoint(450, -48));
    // The window moved up with its border: the same screen point is now 2.
    QTest::mouseRelease(native, Qt::LeftButton, {}, QPoint(450, 2));
    // The pointer went from y 2 to y -48, up by 50. The top moves from 10 to -40 and the height
    // grows from 600 to 650, so the bottom stays at 610. A title drag would have kept the height.
    EXPECT_EQ(grid->geometry(), QRect(10, -40, 900, 650));
}

// The signal is emitted by hand, so the test does not depend on which window the desktop makes
// active. Title, subtitle and content area are each looked at once, as the style reads the
// property from the single widgets.
TEST_F(FloatDlgTest, ActivationIsMirroredIntoTheStyleProperties)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    FramelessFloatDlg *dlg = open(w, Subwin_Type::AccountManager);
    QWidget *title = child(dlg, "widget_subwin_title");
    EXPECT_TRUE(title->property("is_activated").toBool());
    emit dlg->ncActive(false);
    EXPECT_FALSE(title->property("is_activated").toBool());
    EXPECT_FALSE(child(dlg, "label_subwin_subtitle")->property("is_activated").toBool());
    emit dlg->ncActive(true);
    EXPECT_TRUE(child(dlg, "widget_subwin_content")->property("is_activated").toBool());
}

} // namespace
