/*
 * Keeps table headers by id and carries their column sets to and from one JSON file per account
 * kind. On the way in, the file is parsed into a root object cached per kind, and the columns kept
 * during the run are laid over a copy of it before the caller gets it. On the way out, a save
 * reads the file again, overlays the kept copies and then the registered headers, and writes the
 * result as hand-laid text. One filter decides which tables belong to a kind, both when columns
 * are kept and when they are saved. Makers must be registered before a header can be built from
 * its id alone.
 */
#include "shell/TableColumnRegistry.h"

#include "shell/ProgramFile.h"
#include "table/TableHeader.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>

namespace LOZ_SC_Space {

namespace {

// A column file is a few kilobytes; a huge one is not ours.
constexpr qint64 kMaxColumnFileSize = 16 * 1024 * 1024;

// Function-local static, so the map is built at first use and a maker may be registered from
// another file's static initialiser, whatever order those run in.
QMap<QString, TableColumnRegistry::HeaderMaker> &makers()
{
    static QMap<QString, TableColumnRegistry::HeaderMaker> m;
    return m;
}

// Makers for ids outside the built-in list. The two register functions accept disjoint sets of
// ids, so an id never appears in both maps.
QMap<QString, TableColumnRegistry::HeaderMaker> &panelMakers()
{
    static QMap<QString, TableColumnRegistry::HeaderMaker> m;
    return m;
}

// The stored piece of a table as columns; entries that are not objects
// with a numeric id are dropped.
QList<ColProperty> storedColumns(const QJsonValue &piece)
{
    QList<ColProperty> cols;
    // A value that is not an array converts to an empty array and so yields no columns.
    const QJsonArray arr = piece.toArray();
    for (const QJsonValue &v : arr) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        // Only the id is required: {"ID":3} gives id 3 with an empty name and width 0, while
        // {"ID":"3"} is skipped because its id is a string.
        if (!o.value(QStringLiteral("ID")).isDouble())
            continue;
        ColProperty c;
        c.id = o.value(QStringLiteral("ID")).toInt();
        c.name = o.value(QStringLiteral("Name")).toString();
        c.width = o.value(QStringLiteral("Width")).toInt();
        cols.append(c);
    }
    return cols;
}

// Missing is kept apart from the two failures because a save may create a file that is absent but
// must not replace one it could not read.
enum class ColumnFile { Read, Missing, Unopenable, Unparsable };

// Reads and parses a column file as a program file: a link, at the file or
// a folder of its path, is not followed, and only a regular file within the
// bound is read (a FIFO would block and a device never ends).
ColumnFile readColumnFile(const QString &path, QJsonDocument &doc, QString *why)
{
    QByteArray bytes;
    // The reasons reach the user.
    switch (readProgramFile(path, kMaxColumnFileSize, &bytes, why)) {
    case ProgramFileRead::Missing: return ColumnFile::Missing;
    case ProgramFileRead::Unreadable: return ColumnFile::Unopenable;
    case ProgramFileRead::Read: break;
    }
    // The byte offset from the parser goes into the reason, so someone who edited the file by hand
    // can find the spot. doc is only meaningful to the caller when Read is returned.
    QJsonParseError err{};
    doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError) {
        *why = QStringLiteral("内容不是有效的JSON，第%1字节：%2").arg(err.offset).arg(err.errorString());
        return ColumnFile::Unparsable;
    }
    return ColumnFile::Read;
}

} // namespace

TableColumnRegistry::TableColumnRegistry() = default;

// The registry owns each header in its map, including those handed to initTableHeader by a caller,
// so pointers from tableHeader() must not be used after this. Headers from createTableHeader are
// not in the map and are left to their owners.
TableColumnRegistry::~TableColumnRegistry()
{
    qDeleteAll(m_tableHeaders);
}

// This list is the gate between the two maker maps: registerBuiltinTableHeader takes only these
// ids and registerTableHeaderMaker refuses them. Listing an id does not make it buildable; its
// maker must be registered too.
const QStringList &TableColumnRegistry::builtinTableIds()
{
    static const QStringList ids = {
        QStringLiteral("THStockOrder"), QStringLiteral("THCreditOrder"), QStringLiteral("THStockPosition"),
        QStringLiteral("THCreditPosition"), QStringLiteral("THSOptionBPosition"), QStringLiteral("THSOptionNPosition"),
        QStringLiteral("THStrategyExecution"), QStringLiteral("THStockTradeDetail"),
        QStringLiteral("THStockTradeSummary"), QStringLiteral("THCreditTradeDetail"),
        QStringLiteral("THCreditTradeSummary"), QStringLiteral("THStockCIPosition"),
        QStringLiteral("THStockCITodayRevocableOrder"), QStringLiteral("THStockCIRationalInfo"),
        QStringLiteral("THStockCIBondConversionInfo"), QStringLiteral("THStockCIBondPutbackInfo"),
        QStringLiteral("THCreditCIPosition"), QStringLiteral("THCreditCIStockPosition"),
        QStringLiteral("THCreditCICollateralTransfer"), QStringLiteral("THCreditCITodayRevocableOrder"),
        QStringLiteral("THCreditCIRationalInfo"), QStringLiteral("THCreditCIBondConversionInfo"),
        QStringLiteral("THCreditCIBondPutbackInfo"), QStringLiteral("THCreditCICreditBuyDebt"),
        QStringLiteral("THCreditCICreditSellDebt"), QStringLiteral("THCreditCICreditSellQuota"),
        QStringLiteral("THCreditCIMoneyRepayRecord"), QStringLiteral("THCreditCISecurityRepayRecord"),
        QStringLiteral("THCreditCICollateralTransferRecord"), QStringLiteral("THCreditCICancelCreditTransferRecord"),
        QStringLiteral("THCreditReqCreditDebt"), QStringLiteral("THCreditReqBrokerSecurity"),
        QStringLiteral("THCreditReqInterestRate"), QStringLiteral("THStockPRPosition"),
        QStringLiteral("THCreditPRPosition"), QStringLiteral("THStockPRIPOStockInfo"),
        QStringLiteral("THCreditPRIPOStockInfo"), QStringLiteral("THStockPRIPODebtInfo"),
        QStringLiteral("THCreditPRIPODebtInfo"), QStringLiteral("THStockPRAddIssueInfo"),
        QStringLiteral("THCreditPRAddIssueInfo"), QStringLiteral("THStockPRIPOBJInfo"),
        QStringLiteral("THCreditPRIPOBJInfo"), QStringLiteral("THStockPRIPONumber"),
        QStringLiteral("THCreditPRIPONumber"), QStringLiteral("THStockPRIPOMatch"),
        QStringLiteral("THCreditPRIPOMatch"), QStringLiteral("THStockPRETFFile"),
        QStringLiteral("THStockPRETFBasket"), QStringLiteral("THStockPRTenderInfo"),
    };
    return ids;
}

// Decides by exact id first, then by id prefix. THStockPosition needs its exact entry since it
// starts with none of the stock prefixes, while THStockCIPosition is matched by THStockCI. Kinds
// other than 1, 2 and 3 keep nothing. Tightening this drops the affected tables from the file at
// the next save, because stored pieces pass through the same test.
bool TableColumnRegistry::kindKeepsTable(int apiType, const QString &tableId)
{
    static const QStringList stock = {QStringLiteral("THStockOrder"), QStringLiteral("THStockPosition"),
                                      QStringLiteral("THStockTradeDetail"), QStringLiteral("THStockTradeSummary"),
                                      QStringLiteral("THStockCreditOrderAction")};
    static const QStringList credit = {QStringLiteral("THCreditOrder"), QStringLiteral("THCreditPosition"),
                                       QStringLiteral("THCreditTradeDetail"), QStringLiteral("THCreditTradeSummary"),
                                       QStringLiteral("THStockCreditOrderAction")};
    static const QStringList option = {QStringLiteral("THSOptionOrder"), QStringLiteral("THSOptionBPosition"),
                                       QStringLiteral("THSOptionNPosition"), QStringLiteral("THSOptionTradeDetail"),
                                       QStringLiteral("THSOptionTradeSummary")};
    // The desks' lower tables (普通下单, 综合信息, 申购赎回 and its ETF清单)
    // and the history, by the kind's name in the id.
    static const QStringList stockFamilies = {QStringLiteral("THStockCI"), QStringLiteral("THStockPR"),
                                              QStringLiteral("THStockHistory")};
    static const QStringList creditFamilies = {QStringLiteral("THCreditCI"), QStringLiteral("THCreditPR"),
                                               QStringLiteral("THCreditReq"), QStringLiteral("THCreditHistory")};
    // The algorithm desks' and the baskets' tables, of either spot kind
    // unless the id names the other one.
    static const QStringList panelFamilies = {QStringLiteral("THStrategy"), QStringLiteral("THCompCond"),
                                              QStringLiteral("THSchedOrd"), QStringLiteral("THGridOrd"),
                                              QStringLiteral("THIceberg"), QStringLiteral("THTrigOrd"),
                                              QStringLiteral("THBasket")};
    // Tables of every kind.
    if (tableId == QLatin1String("THTransferRecord"))
        return apiType >= 1 && apiType <= 3;
    // Case-sensitive prefix match, so a new table of a listed family is kept without a change
    // here.
    const auto inFamily = [&](const QStringList &families) {
        for (const QString &f : families)
            if (tableId.startsWith(f))
                return true;
        return false;
    };
    switch (apiType) {
    // THStrategyExecution names neither spot kind, so kinds 1 and 2 both keep it; a panel id
    // containing "Credit" fails here and is left to kind 2.
    case 1:
        return stock.contains(tableId) || inFamily(stockFamilies)
               || (inFamily(panelFamilies) && !tableId.contains(QLatin1String("Credit")));
    case 2:
        return credit.contains(tableId) || inFamily(creditFamilies)
               || (inFamily(panelFamilies) && !tableId.contains(QLatin1String("Stock")));
    // Exact ids only: the panel families are not kept for this kind.
    case 3:
        return option.contains(tableId);
    default:
        return false;
    }
}

// Replaces any earlier copy for the same kind and table, and silently ignores a table the kind
// does not keep. The filter here is what lets the save write the kept copies without testing them
// again.
void TableColumnRegistry::keepColumns(int apiType, const QString &tableId, const QList<ColProperty> &columns)
{
    if (kindKeepsTable(apiType, tableId))
        m_keptColumns[apiType].insert(tableId, columns);
}

// An empty maker is refused, so whatever is stored can be called without a check. Registering the
// same id again replaces the earlier maker.
bool TableColumnRegistry::registerBuiltinTableHeader(const QString &tableId, HeaderMaker maker)
{
    if (!maker || !builtinTableIds().contains(tableId))
        return false;
    makers().insert(tableId, std::move(maker));
    return true;
}

bool TableColumnRegistry::registerTableHeaderMaker(const QString &tableId, HeaderMaker maker)
{
    if (!maker || tableId.isEmpty() || builtinTableIds().contains(tableId))
        return false;
    panelMakers().insert(tableId, std::move(maker));
    return true;
}

// Each call builds a fresh header and does not register it, so two panels asking for the same id
// get separate objects.
TableHeader *TableColumnRegistry::createTableHeader(const QString &tableId)
{
    auto it = makers().constFind(tableId);
    if (it == makers().constEnd()) {
        it = panelMakers().constFind(tableId);
        if (it == panelMakers().constEnd())
            return nullptr;
    }
    return (*it)();
}

// False means either that a header was just registered or that none could be built; tableHeader()
// tells the two apart. Once a header is registered here the registry owns it and the caller must
// not delete it.
bool TableColumnRegistry::initTableHeader(const QString &tableId, TableHeader *header)
{
    if (m_tableHeaders.value(tableId, nullptr))
        return true;
    if (!header) {
        const auto it = makers().constFind(tableId);
        if (it == makers().constEnd())
            return false;
        header = (*it)();
        if (!header)
            return false;
    }
    // The key is the header's own name, not tableId, so later lookups by tableId rely on the two
    // being equal.
    m_tableHeaders.insert(header->getName(), header);
    return false;
}

TableHeader *TableColumnRegistry::tableHeader(const QString &tableId) const
{
    return m_tableHeaders.value(tableId, nullptr);
}

// Returns a merged copy; the cached root itself keeps only what the file held.
QJsonObject TableColumnRegistry::getListColsConfigRootObj(int apiType, const QString &filePath)
{
    // The flag is set only by a successful load, so a missing or unreadable file is tried again at
    // the next call, while a good one is read once until a save clears the flag.
    if (!m_colsConfigLoaded.value(apiType, false))
        m_colsConfigLoaded[apiType] = LoadColsFromJson(apiType, filePath);
    // What this run kept goes before the file: a panel opened again shows
    // the widths the user gave it earlier in the run, and its copy keeps them.
    QJsonObject root = m_colsConfigRoots.value(apiType, QJsonObject());
    const QMap<QString, QList<ColProperty>> kept = m_keptColumns.value(apiType);
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
        // Same keys as the file's own entries, so the caller reads kept and stored tables alike.
        QJsonArray columns;
        for (const ColProperty &c : it.value())
            columns.append(QJsonObject{{QStringLiteral("ID"), c.id},
                                       {QStringLiteral("Name"), c.name},
                                       {QStringLiteral("Width"), c.width}});
        root.insert(it.key(), columns);
    }
    return root;
}

void TableColumnRegistry::report(const QString &text) const
{
    qDebug().noquote() << text;
    if (m_log)
        m_log(text);
}

// Exactly one route is taken: with a fault handler set, it gets the kind, path and reason and the
// ready-made text is not logged; otherwise the text goes to report().
void TableColumnRegistry::fault(FileFault kind, const QString &path, const QString &why, const QString &text) const
{
    if (m_fault)
        m_fault(kind, path, why);
    else
        report(text);
}

// On failure the cached root is left as it was, so columns from an earlier good load still apply.
bool TableColumnRegistry::LoadColsFromJson(int apiType, const QString &filePath)
{
    QJsonDocument doc;
    QString why;
    switch (readColumnFile(filePath, doc, &why)) {
    case ColumnFile::Missing:
        // A first run has no column file yet: the built-in columns apply.
        return false;
    case ColumnFile::Unopenable:
        qDebug() << "LoadColsFromJson Failed: could't open file TableHeader.json";
        fault(FileFault::Unread, filePath, why, QStringLiteral("列配置文件无法读取：%1（%2）").arg(filePath, why));
        return false;
    case ColumnFile::Unparsable:
        qDebug() << "json error!";
        fault(FileFault::Unread, filePath, why, QStringLiteral("列配置文件无法读取：%1（%2）").arg(filePath, why));
        return false;
    case ColumnFile::Read:
        break;
    }
    // Valid JSON whose root is not an object counts as loaded, with no stored columns.
    m_colsConfigRoots[apiType] = doc.isObject() ? doc.object() : QJsonObject();
    return true;
}

// Works on UTF-16 units, copying everything from 0x20 up except the quote and backslash, so
// non-ASCII titles stay readable and surrogate pairs stay together.
QString TableColumnRegistry::jsonEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// A column with id 3, title A and width 80 becomes {"ID":3, "Name":"A", "Width":80} on its own
// line. No comma follows the last column, and an empty list still gives a valid empty array.
QString TableColumnRegistry::tableBlock(const QString &tableId, const QList<ColProperty> &columns)
{
    QStringList lines;
    lines.reserve(columns.size());
    for (const ColProperty &c : columns) {
        lines << QStringLiteral("\t\t{\"ID\":%1, \"Name\":\"%2\", \"Width\":%3}")
                     .arg(c.id)
                     .arg(jsonEscaped(c.name))
                     .arg(c.width);
    }
    return QStringLiteral("\t\"") + jsonEscaped(tableId) + QStringLiteral("\":[\n") +
           lines.join(QStringLiteral(",\n")) + QStringLiteral("\n\t]");
}

// The keys serve only for ordering, since each block already carries its quoted id. No blocks at
// all still gives a valid empty object.
QString TableColumnRegistry::columnFileText(const QMap<QString, QString> &blocks)
{
    QStringList parts;
    for (auto it = blocks.constBegin(); it != blocks.constEnd(); ++it)
        parts << it.value();
    return QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + QStringLiteral("\n}");
}

// Builds the whole file in a map keyed by table id, where a later insert replaces an earlier one,
// so the order of the three loops below sets which source wins.
bool TableColumnRegistry::saveColsToJson(int apiType, const QString &filePath)
{
    QMap<QString, QString> blocks;

    // The file holds the kind's own tables only. One this run does not show
    // keeps what the file holds for it, so opening fewer panels loses nothing.
    // A file that is there but unreadable would lose every table: keep it.
    QJsonObject stored;
    QJsonDocument doc;
    QString why;
    switch (readColumnFile(filePath, doc, &why)) {
    case ColumnFile::Read:
        stored = doc.object();
        break;
    // If the file vanished after it was loaded, the cached root stands in for it, so tables not
    // shown in this run are still written.
    case ColumnFile::Missing:
        stored = m_colsConfigRoots.value(apiType, QJsonObject());
        break;
    case ColumnFile::Unopenable:
    case ColumnFile::Unparsable:
        qDebug() << "saveColsToJson Failed: could't open file TableHeader.json";
        fault(FileFault::UnreadAtSave, filePath, why,
              QStringLiteral("列配置文件无法读取（%1），未覆盖，本次列设置未保存：%2").arg(why, filePath));
        return false;
    }

    // Stored first, then replaced by what this run shows: a panel's copy,
    // then the registered header.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        if (it.value().isArray() && kindKeepsTable(apiType, it.key()))
            blocks.insert(it.key(), tableBlock(it.key(), storedColumns(it.value())));
    const QMap<QString, QList<ColProperty>> kept = m_keptColumns.value(apiType);
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it)
        blocks.insert(it.key(), tableBlock(it.key(), it.value()));
    // This map holds headers of all account kinds together, so each must pass the kind's filter
    // here.
    for (auto it = m_tableHeaders.constBegin(); it != m_tableHeaders.constEnd(); ++it) {
        if (!it.value() || !kindKeepsTable(apiType, it.key()))
            continue;
        // Copies the shown columns by value; a column the user has hidden is therefore absent from
        // the file.
        QList<ColProperty> cols;
        for (const ColProperty *c : it.value()->getShowColumns())
            if (c)
                cols.append(*c);
        blocks.insert(it.key(), tableBlock(it.key(), cols));
    }

    // A regular file of the program folder, a link at the path replaced.
    if (!writeProgramFile(filePath, columnFileText(blocks).toUtf8(), &why)) {
        qDebug() << "saveColsToJson Failed: could't open file TableHeader.json";
        fault(FileFault::Unsaved, filePath, why, QStringLiteral("列配置文件保存失败：%1（%2）").arg(filePath, why));
        return false;
    }
    // Makes the next getListColsConfigRootObj read the new file instead of the outdated cached
    // root. A failed save returns earlier and leaves the cache in use.
    m_colsConfigLoaded[apiType] = false;
    return true;
}

} // namespace LOZ_SC_Space
