// Copies handed from a library's thread to their owner by signal: taken by
// the slot when it runs, freed when the call can no longer run.
#include "common/HandOff.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

// A record that counts the copies alive, so a lost one shows without a
// leak checker.
struct Answer
{
    static std::atomic<int> alive;
    int value = 0;
    explicit Answer(int v) : value(v) { ++alive; }
    Answer(const Answer &o) : value(o.value) { ++alive; }
    ~Answer() { --alive; }
};
std::atomic<int> Answer::alive{0};

class Adapter : public QObject
{
    Q_OBJECT
public:
    // As a library callback does it: a copy of the lent record.
    void answer(const Answer &lent, const QString &text)
    {
        emitHandedOff(this, &Adapter::answered, handOffCopy(&lent), text);
    }

signals:
    void answered(Answer *copy, QString text);
};

class Store : public QObject
{
    Q_OBJECT
public:
    int got = 0;
    QString text;
    QThread *ranOn = nullptr;

    void onAnswer(Answer *copy, QString t)
    {
        std::unique_ptr<Answer> owned(copy);
        got = owned->value;
        text = t;
        ranOn = QThread::currentThread();
    }
};

// Runs fn on a thread of its own and waits for it, as a library callback.
template <typename F>
void onLibraryThread(F fn)
{
    std::thread t(fn);
    t.join();
}

void deliverQueued()
{
    QCoreApplication::sendPostedEvents();
}

class HandOff : public ::testing::Test
{
protected:
    void SetUp() override { Answer::alive = 0; }
    void TearDown() override
    {
        deliverQueued();
        EXPECT_EQ(Answer::alive.load(), 0) << "a handed-off copy was lost";
    }
};

} // namespace

TEST_F(HandOff, AnEmissionOnTheSendersThreadReachesTheSlotAtOnce)
{
    Adapter adapter;
    Store store;
    QObject::connect(&adapter, &Adapter::answered, &store, &Store::onAnswer);
    adapter.answer(Answer(7), QStringLiteral("ok"));
    EXPECT_EQ(store.got, 7);
    EXPECT_EQ(store.text, QStringLiteral("ok"));
}

TEST_F(HandOff, ACopyFromAnotherThreadReachesTheSlotOnTheSendersThread)
{
    Adapter adapter;
    Store store;
    QObject::connect(&adapter, &Adapter::answered, &store, &Store::onAnswer);
    onLibraryThread([&] { adapter.answer(Answer(11), QStringLiteral("成交")); });
    EXPECT_EQ(store.got, 0) << "the slot runs on its own thread, not the library's";
    deliverQueued();
    EXPECT_EQ(store.got, 11);
    EXPECT_EQ(store.text, QStringLiteral("成交"));
    EXPECT_EQ(store.ranOn, QThread::currentThread());
}

TEST_F(HandOff, CopiesStillQueuedAreFreedWhenTheirCallCanNoLongerRun)
{
    // The adapter goes first (its store tearing down while answers are on
    // their way).
    {
        auto adapter = std::make_unique<Adapter>();
        Store store;
        QObject::connect(adapter.get(), &Adapter::answered, &store, &Store::onAnswer);
        onLibraryThread([&] {
            adapter->answer(Answer(1), QString());
            adapter->answer(Answer(2), QString());
        });
        EXPECT_EQ(Answer::alive.load(), 2);
        adapter.reset();
        EXPECT_EQ(Answer::alive.load(), 0);
        deliverQueued();
        EXPECT_EQ(store.got, 0);
    }
    // The receiver goes first: the adapter finds nobody to take the copy.
    {
        Adapter adapter;
        auto store = std::make_unique<Store>();
        QObject::connect(&adapter, &Adapter::answered, store.get(), &Store::onAnswer);
        onLibraryThread([&] { adapter.answer(Answer(3), QString()); });
        store.reset();
        deliverQueued();
        EXPECT_EQ(Answer::alive.load(), 0);
    }
}

TEST_F(HandOff, AConnectedSlotOnAnotherThreadTakesTheCopyOrItIsFreedWithTheReceiver)
{
    // The sender emits on its worker thread; the receiver lives on this one.
    Adapter adapter;
    Store store;
    const auto toStore = connectHandedOff(&adapter, &Adapter::answered, &store, &Store::onAnswer);
    onLibraryThread([&] { emit adapter.answered(new Answer(5), QStringLiteral("a")); });
    EXPECT_EQ(store.got, 0);
    deliverQueued();
    EXPECT_EQ(store.got, 5);
    EXPECT_EQ(store.ranOn, QThread::currentThread());

    auto gone = std::make_unique<Store>();
    connectHandedOff(&adapter, &Adapter::answered, gone.get(), &Store::onAnswer);
    QObject::disconnect(toStore);
    onLibraryThread([&] { emit adapter.answered(new Answer(6), QString()); });
    EXPECT_EQ(Answer::alive.load(), 1);
    gone.reset();
    EXPECT_EQ(Answer::alive.load(), 0);

    // On the receiver's own thread the slot runs at once.
    Store direct;
    connectHandedOff(&adapter, &Adapter::answered, &direct, &Store::onAnswer);
    emit adapter.answered(new Answer(8), QString());
    EXPECT_EQ(direct.got, 8);
}

#include "handoff_test.moc"
