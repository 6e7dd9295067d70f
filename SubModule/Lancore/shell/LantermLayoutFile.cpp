// The account's layout file "WinLayout.json": the main window's geometry and
// state and the records of its sub-windows, written as the window closes and
// restored when a main window is initialised.
#include "shell/Lanterm.h"

#include "account/UserData.h"
#include "shell/LayoutSubWin.h"
#include "shell/SubwinType.h"
#include "shell/TableColumnRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScreen>

namespace LOZ_SC_Space {

namespace {

// A layout file is a few kilobytes; anything near this is not one.
const qint64 kMaxLayoutFileBytes = 16 * 1024 * 1024;

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString rectJson(const QRect &r)
{
    return QStringLiteral("{\"x\":%1,\"y\":%2,\"width\":%3,\"height\":%4}")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

QRect rectFrom(const QJsonObject &o)
{
    QRect r;
    r.setX(o.value(QStringLiteral("x")).toInt());
    r.setY(o.value(QStringLiteral("y")).toInt());
    r.setWidth(o.value(QStringLiteral("width")).toInt());
    r.setHeight(o.value(QStringLiteral("height")).toInt());
    return r;
}

// The screen a point is on, else the nearest one.
QScreen *screenNear(const QPoint &p)
{
    if (QScreen *s = QGuiApplication::screenAt(p))
        return s;
    QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestDistance = -1;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qint64 dx = p.x() < g.left() ? g.left() - p.x() : (p.x() > g.right() ? p.x() - g.right() : 0);
        const qint64 dy = p.y() < g.top() ? g.top() - p.y() : (p.y() > g.bottom() ? p.y() - g.bottom() : 0);
        const qint64 d = dx * dx + dy * dy;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

} // namespace

QString Lanterm::toJson()
{
    const Qt::WindowStates st = windowState();
    const int state = st == Qt::WindowMinimized ? SubwinMinimized
                      : st == Qt::WindowMaximized ? SubwinMaximized
                                                  : SubwinNormal;
    QString text = QStringLiteral("\n\t{\n\t\t\"Rect\":") + rectJson(geometry()) + QStringLiteral(",\"IsMain\":")
                   + boolText(isMain) + QStringLiteral(",\"WinState\":") + QString::number(state)
                   + QStringLiteral(",\n\t\t\"childs\":[");
    for (int i = 0; i < vecSubWinInfo.size(); ++i) {
        const WinInfo *c = vecSubWinInfo.at(i);
        if (i > 0)
            text += QLatin1Char(',');
        text += QStringLiteral("\n\t\t\t{\"Name\":\"") + TableColumnRegistry::jsonEscaped(c->Name)
                + QStringLiteral("\",\"IsActive\":") + boolText(c->IsActive) + QStringLiteral(",\"WinType\":")
                + QString::number(c->WinType) + QStringLiteral(",\"WinState\":") + QString::number(c->WinState)
                + QStringLiteral(",\"Rect\":") + rectJson(c->Rect) + QLatin1Char('}');
    }
    text += QStringLiteral("\n\t\t]\n\t}");
    return text;
}

void Lanterm::SaveLayoutToJson(const QString &path)
{
    if (layout)
        layout->UpdateSubwinInfo();
    const QString text = QLatin1Char('[') + toJson() + QStringLiteral("\n]");
    // Replaced whole or not at all: a crash while writing keeps the old file.
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug() << "Open failed.";
        return;
    }
    file.write(text.toUtf8());
    if (!file.commit())
        qDebug() << "Open failed." << file.errorString();
}

QVector<WinInfo *> Lanterm::LoadLayoutFromJson(const QString &path)
{
    QVector<WinInfo *> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLayoutFileBytes) {
        qDebug() << "could't open projects json";
        return records;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << error.errorString();
        return records;
    }
    const QJsonArray array = doc.array();
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        if (!o.contains(QStringLiteral("Rect")))
            continue;
        auto *record = new WinInfo;
        if (o.contains(QStringLiteral("childs"))) {
            for (const QJsonValue &cv : o.value(QStringLiteral("childs")).toArray()) {
                const QJsonObject c = cv.toObject();
                WinInfo child;
                child.Rect = rectFrom(c.value(QStringLiteral("Rect")).toObject());
                child.Name = c.value(QStringLiteral("Name")).toString();
                child.WinState = c.value(QStringLiteral("WinState")).toInt();
                child.WinType = c.value(QStringLiteral("WinType")).toInt();
                record->childs.append(child);
            }
        }
        record->Rect = rectFrom(o.value(QStringLiteral("Rect")).toObject());
        record->IsMain = o.value(QStringLiteral("IsMain")).toBool();
        record->WinState = o.value(QStringLiteral("WinState")).toInt();
        records.append(record);
    }
    return records;
}

void Lanterm::restoreByUserConfig()
{
    if (!userData || !layout)
        return;
    const QVector<WinInfo *> records = LoadLayoutFromJson(userData->getSubWinJsonFilePath());
    for (const WinInfo *record : records) {
        if (!record->IsMain)
            continue;
        restoreSizePos(Subwin_State(record->WinState), record->Rect);
        WinInfo maximised;
        bool hasMaximised = false;
        for (const WinInfo &child : record->childs) {
            if (child.WinType == Subwin_Type::RawPosition || child.WinType == Subwin_Type::TimeValue)
                continue;
            if (SubwinKinds::isStrategyKind(child.WinType) && !userData->getIsAllSecInfoQryFinishedOnce())
                continue;
            if (child.WinState == SubwinMaximized) {
                // Only the last maximised one opens, after all others.
                maximised = child;
                hasMaximised = true;
                continue;
            }
            WinInfo copy = child;
            layout->addSubWin(Subwin_Type(child.WinType), &copy);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        if (hasMaximised) {
            layout->addSubWin(Subwin_Type(maximised.WinType), &maximised);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        layout->UpdateLayout();
    }
    qDeleteAll(records);
}

void Lanterm::restoreSizePos(Subwin_State state, QRect rect)
{
    QScreen *screen = screenNear(rect.topLeft());
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QPoint p = rect.topLeft();
        if (p.x() < area.x() || p.x() > area.x() + area.width() || p.y() < area.y()
            || p.y() > area.y() + area.height()) {
            rect = QRect(area.x() + (area.width() - minimumWidth()) / 2,
                         area.y() + (area.height() - minimumHeight()) / 2, minimumWidth(), minimumHeight());
        }
    }
    setGeometry(rect);
    if (state == SubwinMaximized) {
        isMaximised = true;
        setMaximisedLook(true);
        showMaximized();
        if (layout)
            layout->UpdateLayout();
    }
}

} // namespace LOZ_SC_Space
