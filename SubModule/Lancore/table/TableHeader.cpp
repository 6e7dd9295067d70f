/*
 * Keeps the columns of one table, which of them are shown and how wide they are, and reads that
 * choice from JSON or writes it back. A subclass fills the set through addColumn; an
 * initUserColumn overload then rebuilds showColumns, which getHeader and toJson read. The three
 * column containers point to the same ColProperty objects, so a width changed through one is seen
 * through the others. columnValue passes a cell request to the getter for its role.
 */
#include "table/TableHeader.h"

#include "shell/TableColumnRegistry.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>

namespace LOZ_SC_Space {

TableHeader::TableHeader(QString name, QWidget *parent) : QObject(nullptr), parentWidget(parent), name(std::move(name))
{
}

TableHeader::~TableHeader()
{
    // columns owns the objects; columnMap and showColumns hold the same pointers and must not be
    // deleted as well.
    qDeleteAll(columns);
}

void TableHeader::addColumn(int id, QString title, int width, Qt::Alignment alignment, bool show)
{
    auto *c = new ColProperty;
    c->id = id;
    c->name = std::move(title);
    c->isDefaultShow = show;
    c->alignment = alignment;
    c->defaultWidth = width;
    c->width = width;
    columns.append(c);
    columnMap.insert(id, c);
}

ColProperty *TableHeader::findColumn(int id) const
{
    return columnMap.value(id, nullptr);
}

QStringList TableHeader::getHeader()
{
    headerTitles.clear();
    for (const ColProperty *c : qAsConst(showColumns))
        headerTitles.append(c->name);
    return headerTitles;
}

void TableHeader::initUserColumn()
{
    noteBuiltWidths();
    showColumns.clear();
    for (ColProperty *c : qAsConst(columns)) {
        if (c->isDefaultShow)
            showColumns.append(c);
    }
}

namespace {

// A missing, non-numeric or fractional value reads as 0.
int jsonInt(const QJsonValue &v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    const int i = v.toInt(0);
    return double(i) == d ? i : 0;
}

} // namespace

// Has to run before a layout writes width, so the initUserColumn overloads call it first. The test
// for a negative value keeps a later layout from recording a user's width as the built one.
void TableHeader::noteBuiltWidths()
{
    for (ColProperty *c : qAsConst(columns))
        if (c->builtWidth < 0)
            c->builtWidth = c->width;
}

void TableHeader::initUserColumn(const QJsonObject &root)
{
    noteBuiltWidths();
    showColumns.clear();
    if (root.contains(name)) {
        const QJsonArray arr = root.value(name).toArray();
        // A column listed twice in a hand-edited file is shown once.
        QSet<int> taken;
        for (const QJsonValue &item : arr) {
            const QJsonObject obj = item.toObject();
            const int id = jsonInt(obj.value(QStringLiteral("ID")));
            ColProperty *c = columnMap.value(id, nullptr);
            // An id the table does not have is dropped. A missing ID reads as 0 and so means
            // column 0 where there is one.
            if (!c || taken.contains(id))
                continue;
            const int width = jsonInt(obj.value(QStringLiteral("Width")));
            // Widths from 2 to 998 are taken; anything else, such as a missing Width read as 0,
            // leaves the column's width as it is but still shows the column.
            if (width >= 2 && width <= 998)
                c->width = width;
            showColumns.append(c);
            taken.insert(id);
        }
    }
    if (showColumns.isEmpty())
        initUserColumn();
}

void TableHeader::initUserColumn(const QList<ColProperty *> &shown, const QList<ColProperty *> &hidden)
{
    Q_UNUSED(hidden)
    noteBuiltWidths();
    // Unlike with the saved choice, an empty list stays empty here.
    showColumns.clear();
    for (const ColProperty *entry : shown) {
        if (!entry)
            continue;
        // Entries are matched by id, so they may be copies; the header's own object takes over
        // their width.
        ColProperty *c = columnMap.value(entry->id, nullptr);
        if (!c)
            continue;
        c->width = entry->width;
        showColumns.append(c);
    }
}

// The column file's block of this table, built and escaped as the registry
// writes it, so a title with a quote or a backslash stays valid JSON.
QString TableHeader::toJson()
{
    QList<ColProperty> columns;
    columns.reserve(showColumns.size());
    for (const ColProperty *c : showColumns)
        if (c)
            columns.append(*c);
    return TableColumnRegistry::tableBlock(name, columns);
}

QVariant TableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)
{
    Q_UNUSED(offset)
    return getColumnValueDisplayRole(id, std::move(row), userData);
}

QVariant TableHeader::columnValue(int role, int id, const std::any &row, UserData *userData)
{
    if (role == Qt::DisplayRole)
        return getColumnValueDisplayRole(id, row, userData);
    if (role == Qt::UserRole)
        return getColumnValueUserRole(id, row, userData);
    // Role 257 gives offset 1 and role 258 gives offset 2. The base getter ignores the offset and
    // returns the display text.
    return getColumnValueUserRoleOffset(role - Qt::UserRole, id, row, userData);
}

QVariant TableHeader::getHiddenColumnValue(int role, std::any row, UserData *userData)
{
    Q_UNUSED(role)
    Q_UNUSED(row)
    Q_UNUSED(userData)
    return QVariant();
}

std::string TableHeader::ParseCompCondSendState(char state)
{
    // GBK bytes of the four texts.
    switch (state) {
    case '0':
        return "\xCE\xB4\xB7\xA2\xCB\xCD"; // 未发送
    case 'A':
        return "\xB1\xBE\xB5\xD8\xD2\xD1\xB7\xA2\xCB\xCD"; // 本地已发送
    case 'B':
        return "\xB1\xBE\xB5\xD8\xB7\xA2\xCB\xCD\xCA\xA7\xB0\xDC"; // 本地发送失败
    case 'C':
        return "\xB7\xCF\xB5\xA5(\xB9\xF1\xCC\xA8\xBE\xDC\xBE\xF8)"; // 废单(柜台拒绝)
    default:
        return std::string();
    }
}

} // namespace LOZ_SC_Space
