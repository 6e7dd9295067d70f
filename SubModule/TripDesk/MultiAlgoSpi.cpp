/*
 * Answers the engine's questions on the spot and passes its orders, cancels and log texts on to
 * the receiver's thread. The library paths are built in the constructor and kept, so the C
 * pointers given out stay valid as long as this object. Order and cancel records are not copied:
 * the posted event owns them until the service takes them. The engine must be released before this
 * object is deleted.
 */
#include "MultiAlgoSpi.h"

#include "common/HandOff.h"

#include "MultiAlgoEvents.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/EngineSecurityFields.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// Folder and library of each sub-engine type, fixed.
const char *const kEngines[7][2] = {
    {"basicsplit", "SliceEngine"}, {"twap", "TempoEngine"},      {"pov", "FlowEngine"},
    {"compcond", "GateEngine"},    {"schedord", "ClockEngine"},  {"gridord", "LatticeEngine"},
    {"iceberg", "VeilEngine"},
};

} // namespace

MultiAlgoSpi::MultiAlgoSpi(int udID, UserData *userData, int apiType, QObject *receiver)
    : m_udID(udID), m_pUserData(userData), m_apiType(apiType), m_receiver(receiver)
{
    // Built once: the engine may keep the pointers it was given.
    for (int i = 0; i < 7; ++i)
        m_paths[i] = engineLibraryPath(i);
}

MultiAlgoSpi::~MultiAlgoSpi()
{
    qDebug() << "~MultiAlgoSpi()";
}

// Type 1, for example, gives data/api/twap/libTempoEngine.so under the program folder. Types
// outside 0 to 6 have no entry in the table and give an empty string.
std::string MultiAlgoSpi::engineLibraryPath(int type)
{
    if (type < 0 || type > 6)
        return std::string();
    const QString path = WindowManager::programDirectory() + QStringLiteral("/data/api/")
                         + QLatin1String(kEngines[type][0]) + QStringLiteral("/lib")
                         + QLatin1String(kEngines[type][1]) + QStringLiteral(".so");
    // The engine opens the library by this text: the file system's
    // encoding, not the platform's 8-bit text.
    return QFile::encodeName(path).toStdString();
}

// The pointer leads into m_paths, so the caller must not free it or use it after this object is
// gone.
const char *MultiAlgoSpi::MultiAlgoGetEngineDllPath(int type)
{
    if (type < 0 || type > 6)
        return "";
    return m_paths[type].c_str();
}

// On false the caller's record is left as it was. On true it has been cleared and filled from the
// store's copy.
bool MultiAlgoSpi::MultiAlgoGetSecurityInfo(const std::string &securityKey, MyMultiAlgoSecInfo *info)
{
    if (!m_pUserData || !info)
        return false;
    MySecurityInfo si;
    // The store's look-up takes its read lock: safe on the engine's thread.
    if (!m_pUserData->vGetMySecurityInfo(Util::Str2QStr(securityKey), si))
        return false;
    std::memset(info, 0, sizeof *info);
    info->ExchangeID = si.exchangeID;
    const std::string id = Util::QStr2str(si.securityID);
    // At most size - 1 bytes are copied; the memset above supplies the closing zero for a code
    // that fills the field.
    std::strncpy(info->SecurityID, id.c_str(), sizeof info->SecurityID - 1);
    info->KindCodes[0] = si.marketCode;
    info->KindCodes[1] = si.productID;
    info->KindCodes[2] = si.securityType;
    info->KindCodes[3] = si.fourthCode;
    info->VolumeUnit = si.quantityDivisor;
    info->MinLimitOrderVolume = si.volumeLimit[0];
    info->MaxLimitOrderVolume = si.volumeLimit[1];
    info->MinMarketOrderVolume = si.volumeLimit[2];
    info->MaxMarketOrderVolume = si.volumeLimit[3];
    info->PriceTick = si.priceTick;
    securityLimitPrices(si, &info->UpperLimitPrice, &info->LowerLimitPrice);
    info->PriceLimitFlag = si.furtherInteger;
    info->PriceDigits = Util::ParseDecimalDigits(si.priceTick);
    info->VolumeDivisor = Util::ParseSecDivisor(si);
    info->VolumeMultiplier = Util::ParseSecMultiplier(si);
    char flags[15];
    securityKindFlags(si, flags);
    // Copies 15 bytes, so KindFlags must not be shorter than the local array.
    std::memcpy(info->KindFlags, flags, sizeof flags);
    return true;
}

void MultiAlgoSpi::RspText(const char *text)
{
    qDebug().noquote() << QStringLiteral("RspText: ") + Util::char2QStr(text ? text : "");
}

void MultiAlgoSpi::RspLogInsert(const char *text)
{
    // The text is turned into a QString now, because the queued call runs later, when the engine's
    // buffer may be gone. The slot is found by name at run time, so renaming it would still build
    // but lose the log lines.
    if (!m_receiver || !text)
        return;
    // The service's members belong to the GUI thread.
    QMetaObject::invokeMethod(m_receiver, "writeStrategyLog", Qt::QueuedConnection,
                              Q_ARG(QString, Util::char2QStr(text)));
}

namespace {

// The engine's thread posts; the service's thread takes the event whole.
void postHandedOver(QObject *receiver, QEvent *event)
{
    // Pairs with handOffAcquire in the service's customEvent. It has to come before the post:
    // afterwards Qt owns the event and may already have delivered and deleted it.
    handOffRelease(event);
    QCoreApplication::postEvent(receiver, event);
}

} // namespace

void MultiAlgoSpi::RspPostMessage(int type, void *data)
{
    if (!m_pUserData || !m_receiver || !data)
        return;
    switch (type) {
    case MultiAlgoMsgOrder:
        // The event takes the engine's record itself, without a copy.
        postHandedOver(m_receiver, new MyEventMultiAlgoPushOrder(static_cast<MultiAlgoOrderField *>(data)));
        break;
    case MultiAlgoMsgCancel:
        postHandedOver(m_receiver,
                                    new MyEventMultiAlgoPushCancel(static_cast<MultiAlgoCancelField *>(data)));
        break;
    case MultiAlgoMsgLog:
        // The string stays the engine's; the event carries its own copy.
        postHandedOver(m_receiver, new MyEventMultiAlgoLog(*static_cast<const std::string *>(data)));
        break;
    default:
        break;
    }
}

} // namespace LOZ_SC_Space
