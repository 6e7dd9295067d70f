#pragma once
// The process-wide registry of table column sets (one TableHeader per table
// id) and the per-account-kind column file "TableHeader.json".
//
// WindowManager holds one TableColumnRegistry and forwards:
//   initTableHeader(id, header)              -> TableColumnRegistry::initTableHeader
//   tableHeaders (member map)                -> TableColumnRegistry::tableHeaders() (same map, by reference)
//   colsConfigLoaded / colsConfigRoots       -> TableColumnRegistry::colsConfigLoaded() / colsConfigRoots()
//   getListColsConfigRootObj(kind, path)     -> TableColumnRegistry::getListColsConfigRootObj
//   LoadColsFromJson(kind, path)             -> TableColumnRegistry::LoadColsFromJson
//   saveColsToJson(kind, path)               -> TableColumnRegistry::saveColsToJson
// The built-in header classes announce themselves with
// registerBuiltinTableHeader(id, maker) so that initTableHeader(id, nullptr)
// can build them.
//
// The file is the hand-laid JSON text of the column file layout (tabs, one
// column per line). Titles and ids are JSON-escaped, the file is replaced
// atomically, and the stored pieces of the kind's tables that are not
// registered in this run are written back unchanged in meaning; pieces of
// any other table are dropped. Tables whose column sets the panels own are
// written from the copies the panels keep. The file is read as a program file: a link,
// at the file or at a folder of its path, is not followed. A file that is
// there but cannot be read (a link, not a regular file, over the size bound,
// not parsable) is never replaced: the save is told and skipped, so a hand
// edit gone wrong loses nothing.
#include "common/LancoreExport.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace LOZ_SC_Space {

class TableHeader;
class ColProperty;

class LANCORE_EXPORT TableColumnRegistry
{
public:
    using HeaderMaker = std::function<TableHeader *()>;
    using LogFn = std::function<void(const QString &)>;
    // What went wrong with the file, for the user: it could not be read
    // (as columns were loaded, or before a save, which then keeps it), or
    // it could not be written.
    enum class FileFault { Unread, UnreadAtSave, Unsaved };
    using FaultFn = std::function<void(FileFault, const QString &path, const QString &why)>;

    TableColumnRegistry();
    ~TableColumnRegistry();
    TableColumnRegistry(const TableColumnRegistry &) = delete;
    TableColumnRegistry &operator=(const TableColumnRegistry &) = delete;

    // Where failures to read or write the file are reported.
    void setLogFn(LogFn fn) { m_log = std::move(fn); }
    // Where they are told instead, when set.
    void setFaultFn(FaultFn fn) { m_fault = std::move(fn); }

    // The table ids whose headers initTableHeader builds itself.
    static const QStringList &builtinTableIds();
    // Whether the column file of an account kind holds the table: the
    // kind's own tables whose columns the user can size, and those of the
    // panels of both spot kinds (the algorithm desks', the history's).
    static bool kindKeepsTable(int apiType, const QString &tableId);
    // A copy of the columns of a table whose column set a panel owns, as
    // the user left them: the kind's next save writes it.
    void keepColumns(int apiType, const QString &tableId, const QList<ColProperty> &columns);
    // Announces how to build a built-in header; false for an id outside
    // builtinTableIds().
    static bool registerBuiltinTableHeader(const QString &tableId, HeaderMaker maker);
    // Announces how to build a header that a panel creates and owns itself
    // (the strategy panes' tables, never saved); false for a built-in id.
    static bool registerTableHeaderMaker(const QString &tableId, HeaderMaker maker);
    // A new header of the id from either kind of maker, owned by the
    // caller; null when no maker announced the id.
    static TableHeader *createTableHeader(const QString &tableId);

    // True when a header is already registered under the id (the given
    // header is then not used and stays the caller's); otherwise registers
    // the given header or builds the built-in one and returns false.
    bool initTableHeader(const QString &tableId, TableHeader *header);
    TableHeader *tableHeader(const QString &tableId) const;
    QMap<QString, TableHeader *> &tableHeaders() { return m_tableHeaders; }
    QMap<int, bool> &colsConfigLoaded() { return m_colsConfigLoaded; }
    QMap<int, QJsonObject> &colsConfigRoots() { return m_colsConfigRoots; }

    QJsonObject getListColsConfigRootObj(int apiType, const QString &filePath);
    bool LoadColsFromJson(int apiType, const QString &filePath);
    // False, with the reason logged, when nothing was written.
    bool saveColsToJson(int apiType, const QString &filePath);

    // The file text for the given blocks (table id -> block text), in
    // ascending id order.
    static QString columnFileText(const QMap<QString, QString> &blocks);
    // One table's block: its shown columns as (id, title, width).
    static QString tableBlock(const QString &tableId, const QList<ColProperty> &columns);
    // A JSON string body: quote, backslash and control characters escaped.
    static QString jsonEscaped(const QString &text);

private:
    void report(const QString &text) const;
    void fault(FileFault kind, const QString &path, const QString &why, const QString &text) const;

    LogFn m_log;
    FaultFn m_fault;
    QMap<QString, TableHeader *> m_tableHeaders;
    QMap<int, bool> m_colsConfigLoaded;
    QMap<int, QJsonObject> m_colsConfigRoots;
    QMap<int, QMap<QString, QList<ColProperty>>> m_keptColumns;
};

// Announces a built-in header that its default constructor builds.
template <class Header>
bool registerBuiltinHeader(const QString &tableId)
{
    return TableColumnRegistry::registerBuiltinTableHeader(tableId, [] { return new Header(); });
}

} // namespace LOZ_SC_Space
