#pragma once
#include "common/LancoreExport.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <any>
#include <string>

class QWidget;

namespace LOZ_SC_Space {

class UserData;

// One column of a table. Copies are independent of the header that made them.
class LANCORE_EXPORT ColProperty
{
public:
    int id = 0;
    QString name;
    bool isDefaultShow = false;
    Qt::Alignment alignment = Qt::AlignCenter;
    int defaultWidth = 100;
    int width = 100;
    // The width the table is built with, before any layout is read: a width
    // other than it was given by the user. -1 until the header is first laid out.
    int builtWidth = -1;
};

// Column set of one table: every column it can show, the user's choice of
// shown columns, that choice's piece of "TableHeader.json", and the value of
// every cell, computed per table by a subclass.
class LANCORE_EXPORT TableHeader : public QObject
{
    Q_OBJECT
public:
    TableHeader(QString name, QWidget *parent = nullptr);
    ~TableHeader() override;

    ColProperty *findColumn(int id) const;
    QList<ColProperty *> getColumns() const { return columns; }
    QList<ColProperty *> getShowColumns() const { return showColumns; }
    QStringList getHeader();
    QString getName() const { return name; }

    // Default choice: every column shown by default, in definition order.
    void initUserColumn();
    // Saved choice from the root object of the column file.
    void initUserColumn(const QJsonObject &root);
    // Choice made in the column chooser; `hidden` is not read.
    void initUserColumn(const QList<ColProperty *> &shown, const QList<ColProperty *> &hidden);

    virtual QString toJson();
    virtual QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) = 0;
    virtual QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) = 0;
    // Offset 1: export text; offset 2: a second value some tables give.
    virtual QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData);
    // Value of the key column that follows the shown columns.
    virtual QVariant getHiddenColumnValue(int role, std::any row, UserData *userData);
    // Value of column `id` for role 0, 256, 257 or 258, from the getters above.
    QVariant columnValue(int role, int id, const std::any &row, UserData *userData);

    // Send state of a compound-condition order, local code page text.
    static std::string ParseCompCondSendState(char state);

    // The row record held by `row`, or null when it holds another type.
    // Never throws, so a wrong row shows as an empty one.
    template <class Record>
    static Record *rowRecord(const std::any &row)
    {
        if (Record *const *p = std::any_cast<Record *>(&row))
            return *p;
        return nullptr;
    }

signals:
    void signalUpdateTableHeader();

protected:
    // Notes each column's built width, once.
    void noteBuiltWidths();
    void addColumn(int id, QString name, int width, Qt::Alignment alignment, bool show);
    void clearShowColumns() { showColumns.clear(); }

    QWidget *parentWidget = nullptr;
    QString name;
    QList<ColProperty *> columns;
    QMap<int, ColProperty *> columnMap;
    QList<ColProperty *> showColumns;
    QStringList headerTitles;
};

} // namespace LOZ_SC_Space
