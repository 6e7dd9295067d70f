// A client of the simulated counter that exits while the market ticks fast:
// a trader logged in with orders resting, a level-1 client subscribed and a
// quote listener of its own, none of them released. The listener is a static
// of this program, built after the counter's library and destroyed at exit
// before it, and the program's own exit work follows; a beat that reaches
// the listener after its destructor ends the process with 3.
//
// child <data file> <flow folder> <ms to tick, and until a quote came>; prints
// "ticked <quotes>".

#include "KplSimControl.h"
#include "KplSimText.h"
#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<bool> g_listenerGone{false};

// Exit work of the program that comes after the listener is gone (logs
// flushed, files closed): the time the market has to reach it.
struct ExitWork {
    ~ExitWork() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};
ExitWork g_exitWork;

// What a client keeps of the quotes: heap memory that its destructor frees.
class Sentinel : public kplsim::QuoteListener {
public:
    ~Sentinel() override
    {
        g_listenerGone = true;
        kept.clear();
        kept.shrink_to_fit();
    }
    void onQuote(const kplsim::Quote& q) override
    {
        if (g_listenerGone) {
            static const char msg[] = "the market ticked after the statics went\n";
            (void)!::write(2, msg, sizeof msg - 1);
            ::_exit(3);
        }
        std::lock_guard<std::mutex> g(mutex);
        if (kept.size() < 100000)
            kept.push_back(q.seq);
        ++quotes;
    }
    std::mutex mutex;
    std::vector<uint32_t> kept = std::vector<uint32_t>(16);
    std::atomic<long> quotes{0};
};

Sentinel g_sentinel;

template <size_t N>
void fill(char (&dst)[N], const char* s)
{
    kplsim::put(dst, s);
}

// Callbacks on the libraries' threads; never destroyed, as those threads
// outlive main when their objects are not released.
template <class Spi, class RspLogin, class RspInfo>
struct LoginSpi : Spi {
    std::atomic<bool> connected{false};
    std::atomic<bool> loggedIn{false};
    void OnFrontConnected() override { connected = true; }
    void OnRspUserLogin(RspLogin*, RspInfo* info, int, bool) override { loggedIn = info && info->ErrorID == 0; }
};
using TraderSpi = LoginSpi<MIRUSTOCKAPI::CMIRUMkplTraderSpi, MIRUSTOCKAPI::CMIRUMkplRspUserLoginField,
                           MIRUSTOCKAPI::CMIRUMkplRspInfoField>;
using MdSpi = LoginSpi<MIRULEV1API::CMIRUMkplXMdSpi, MIRULEV1API::CMIRUMkplRspUserLoginField,
                       MIRULEV1API::CMIRUMkplRspInfoField>;

bool waitFor(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 20000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    QString error;
    if (!kplsim::Control::useDataFile(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    kplsim::Control::setQuoteInterval(0);
    kplsim::Control::setClockAt(10, 0);   // continuous trading: the walk moves and orders match

    auto* traderSpi = new TraderSpi;
    auto* trader = MIRUSTOCKAPI::CMIRUMkplTraderApi::CreateMkplTraderApi(argv[2], true, '0', "", false);
    trader->RegisterSpi(traderSpi);
    trader->RegisterFront("tcp://127.0.0.1:19001");
    trader->SetPrivateFlowMode(2);
    trader->SetPublicFlowMode(2);
    trader->Init();
    if (!waitFor(traderSpi->connected))
        return 2;
    MIRUSTOCKAPI::CMIRUMkplReqUserLoginField login{};
    fill(login.LogInAccount, "910001");
    fill(login.Password, "pass01");
    fill(login.UserProductInfo, "RVLOA1.1");
    login.LogInAccountType = '0';
    login.AuthMode = '0';
    if (trader->ReqUserLogin(&login, 1) != 0 || !waitFor(traderSpi->loggedIn))
        return 2;

    auto* mdSpi = new MdSpi;
    auto* md = MIRULEV1API::CMIRUMkplXMdApi::CreateMkplXMdApi();
    md->RegisterSpi(mdSpi);
    md->RegisterFront("tcp://127.0.0.1:19501");
    md->Init("");
    if (!waitFor(mdSpi->connected))
        return 2;
    MIRULEV1API::CMIRUMkplReqUserLoginField mdLogin{};
    fill(mdLogin.UserID, "910001");
    mdLogin.LoginMode = '0';
    if (md->ReqUserLogin(&mdLogin, 1) != 0 || !waitFor(mdSpi->loggedIn))
        return 2;
    char id[] = "600100";
    char* ids[] = {id};
    md->SubscribeMarketData(ids, 1, '1');

    kplsim::Core::instance().addQuoteListener(&g_sentinel);
    kplsim::Control::setQuoteInterval(1);
    // Buys around the price: some trade as the walk comes down, the rest wait.
    kplsim::Quote q;
    kplsim::Core::instance().quote("600100", '1', &q);
    for (int i = 0; i < 6; ++i) {
        MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
        fill(o.InvestorID, "910001");
        fill(o.SecurityID, "600100");
        fill(o.ShareholderID, "A91000100");
        o.ExchangeID = '1';
        o.Direction = '0';
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.LimitPrice = q.lastPrice - 0.01 * i;
        o.VolumeTotalOriginal = 100;
        o.OrderRef = i + 1;
        fill(o.SInfo, "17");
        trader->ReqOrderInsert(&o, 10 + i);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    // On a loaded machine the market's thread may not have had its turn yet:
    // the exit has to come while it ticks.
    for (int i = 0; i < 20000 && g_sentinel.quotes == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("ticked %ld\n", g_sentinel.quotes.load());
    std::fflush(stdout);
    return 0;   // nothing released: the counter stops by itself
}
