/*
 * Reshapes the socket worker's callbacks for Qt receivers, on whichever thread calls them. An
 * error record is flattened to an id and a text, a payload is duplicated before the emit, and so a
 * queued slot does not depend on the source record outliving the callback. Query answers hold an
 * array of element pointers and need deepCopy, which freeDorvaneRecord undoes; the instrument and
 * depth records go through handOffCopy. The constructor registers the pointer types that those
 * queued signals carry.
 */
#include "marketdata/MyDorvaneMDSpi.h"

#include "common/HandOff.h"

namespace LOZ_SC_Space {

using namespace DORVANEMDAPI;

namespace {

// A missing error record gives -999 here and an empty text from errorMsgOf, so the signals carry a
// defined pair even then.
int errorIdOf(const DorvaneRspInfoField *info)
{
    return info ? info->ErrorID : -999;
}

QString errorMsgOf(const DorvaneRspInfoField *info)
{
    // The length is capped at the array size: a message that fills ErrorMsg without a NUL ends at
    // its last byte instead of running into the next member.
    return info ? QString::fromUtf8(info->ErrorMsg, int(strnlen(info->ErrorMsg, sizeof info->ErrorMsg)))
                : QString();
}

// Copies an answer with its elements; FieldCount below 1 keeps Fields null.
template <typename Rsp, typename Elem>
Rsp *deepCopy(const Rsp *src)
{
    if (!src)
        return nullptr;
    auto *copy = new Rsp(*src);
    // The copy constructor also took over the source's Fields pointer. Left in place, it would
    // make deepFree delete the elements of the source.
    copy->Fields = nullptr;
    if (src->FieldCount > 0 && src->Fields) {
        copy->Fields = new Elem *[size_t(src->FieldCount)];
        for (int i = 0; i < src->FieldCount; ++i)
            copy->Fields[i] = new Elem(*src->Fields[i]);
    } else {
        // Count and array must agree for whoever walks the copy: a count of 3 with null Fields
        // becomes 0, while 0 or -1 passes unchanged.
        copy->FieldCount = src->FieldCount > 0 ? 0 : src->FieldCount;
    }
    return copy;
}

// Reverses deepCopy: elements first, then the array, then the record. It relies on FieldCount
// being as deepCopy left it; a lowered count would leak elements and a raised one would read past
// the array.
template <typename Rsp>
void deepFree(Rsp *p)
{
    if (!p)
        return;
    if (p->Fields) {
        for (int i = 0; i < p->FieldCount; ++i)
            delete p->Fields[i];
        delete[] p->Fields;
    }
    delete p;
}


template <typename T>
void registerPointer(const char *qualified, const char *bare)
{
    qRegisterMetaType<T *>(qualified);
    qRegisterMetaType<T *>(bare);
}

} // namespace

MyDorvaneMDSpi::MyDorvaneMDSpi(QObject *parent) : DorvaneMDSpi(parent)
{
    // Both spellings, so that receivers connecting by signature find them.
    registerPointer<DorvaneRspQryTimeLineField>("DORVANEMDAPI::DorvaneRspQryTimeLineField*",
                                                "DorvaneRspQryTimeLineField*");
    registerPointer<DorvaneRspQryKDataField>("DORVANEMDAPI::DorvaneRspQryKDataField*", "DorvaneRspQryKDataField*");
    registerPointer<DorvaneSpecificInstrumentField>("DORVANEMDAPI::DorvaneSpecificInstrumentField*",
                                                    "DorvaneSpecificInstrumentField*");
    registerPointer<DorvaneDepthMarketField>("DORVANEMDAPI::DorvaneDepthMarketField*", "DorvaneDepthMarketField*");
}

void MyDorvaneMDSpi::OnFrontConnected()
{
    emit signalOnConnected();
}

void MyDorvaneMDSpi::OnFrontDisconnected()
{
    emit signalOnDisconnected();
}

void MyDorvaneMDSpi::OnRspUserLogin(DorvaneRspUserLoginField *, DorvaneRspInfoField *pRspInfo, uint nRequestID)
{
    emit signalOnRspUserLogin(errorIdOf(pRspInfo), errorMsgOf(pRspInfo), nRequestID);
}

void MyDorvaneMDSpi::OnRspQryTimeLine(DorvaneRspQryTimeLineField *pRspQryTimeLine, DorvaneRspInfoField *pRspInfo,
                                      uint nRequestID, bool bIsLast)
{
    // The receiver frees the copy: with none, a copy would only leak.
    if (!hasReceiver(&MyDorvaneMDSpi::signalOnRspQryTimeLine))
        return;
    // A null answer stays null and the signal still goes out, so a slot must test the record
    // before use and can still read the error, the request number and the last flag.
    emit signalOnRspQryTimeLine(deepCopy<DorvaneRspQryTimeLineField, DorvaneTimeLineField>(pRspQryTimeLine),
                                errorIdOf(pRspInfo), errorMsgOf(pRspInfo), nRequestID, bIsLast);
}

void MyDorvaneMDSpi::OnRspQryKData(DorvaneRspQryKDataField *pRspQryKData, DorvaneRspInfoField *pRspInfo,
                                   uint nRequestID, bool bIsLast)
{
    if (!hasReceiver(&MyDorvaneMDSpi::signalOnRspQryKData))
        return;
    emit signalOnRspQryKData(deepCopy<DorvaneRspQryKDataField, DorvaneKDataField>(pRspQryKData),
                             errorIdOf(pRspInfo), errorMsgOf(pRspInfo), nRequestID, bIsLast);
}

void MyDorvaneMDSpi::OnRspSubscribeMarketData(DorvaneSpecificInstrumentField *pRspInstrument,
                                              DorvaneRspInfoField *pRspInfo, uint nRequestID)
{
    if (!hasReceiver(&MyDorvaneMDSpi::signalOnRspSubscribeMarketData))
        return;
    emit signalOnRspSubscribeMarketData(handOffCopy(pRspInstrument), errorIdOf(pRspInfo), errorMsgOf(pRspInfo),
                                        nRequestID);
}

void MyDorvaneMDSpi::OnRspUnSubscribeMarketData(DorvaneSpecificInstrumentField *pRspInstrument,
                                                DorvaneRspInfoField *pRspInfo, uint nRequestID)
{
    if (!hasReceiver(&MyDorvaneMDSpi::signalOnRspUnSubscribeMarketData))
        return;
    emit signalOnRspUnSubscribeMarketData(handOffCopy(pRspInstrument), errorIdOf(pRspInfo), errorMsgOf(pRspInfo),
                                          nRequestID);
}

void MyDorvaneMDSpi::OnRtnDepthMarket(DorvaneDepthMarketField *pDepthMarket)
{
    if (!hasReceiver(&MyDorvaneMDSpi::signalOnRtnDepthMarket))
        return;
    emit signalOnRtnDepthMarket(handOffCopy(pDepthMarket));
}

void freeDorvaneRecord(DorvaneRspQryKDataField *p)
{
    deepFree(p);
}

void freeDorvaneRecord(DorvaneRspQryTimeLineField *p)
{
    deepFree(p);
}

} // namespace LOZ_SC_Space
