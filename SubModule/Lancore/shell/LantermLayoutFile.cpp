// The account's layout file "WinLayout.json": the main window's geometry and
// state and the records of its sub-windows, written as the window closes and
// restored when a main window is initialised.
#include "shell/Lanterm.h"

#include "account/UserData.h"
#include "shell/LayoutSubWin.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/SubwinType.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// Sub-windows one restore opens at most: each costs a panel and its
// paint, and a file with hundreds would hold up the start.
constexpr int kMaxRestoredSubWindows = 30;

// Layout files that could not be read nor moved aside: kept untouched, so
// no window of this run writes over them, and the user is told once.
QSet<QString> &keptLayoutFiles()
{
    static QSet<QString> kept;
    return kept;
}

enum class LayoutLoad { Read, Missing, Unreadable };

// The records of a layout file. Unreadable: a link, FIFO, device, a file
// over the bound or text that is not JSON; *why tells.
LayoutLoad loadLayout(const QString &path, QVector<WinInfo *> &records, QString *why);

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
    // Far beyond any screen, and small enough that QRect's corner sums stay
    // within int whatever the file holds.
    const auto member = [&o](const char *name) {
        const int limit = 1 << 20;
        return qBound(-limit, o.value(QLatin1String(name)).toInt(), limit);
    };
    return QRect(member("x"), member("y"), member("width"), member("height"));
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
    if (keptLayoutFiles().contains(path))
        return;
    const QString text = QLatin1Char('[') + toJson() + QStringLiteral("\n]");
    // Replaced whole or not at all, as a regular file of the program folder.
    QString why;
    if (!writeProgramFile(path, text.toUtf8(), &why)) {
        qDebug() << "Open failed." << why;
        tellProgramFileUnsaved(path, QStringLiteral("窗口布局文件"), why, QStringLiteral("本次的窗口布局未能存入文件"));
    }
}

namespace {

LayoutLoad loadLayout(const QString &path, QVector<WinInfo *> &records, QString *why)
{
    QByteArray bytes;
    switch (readProgramFile(path, kMaxLayoutFileBytes, &bytes, why)) {
    case ProgramFileRead::Missing:
        qDebug() << "could't open projects json";
        return LayoutLoad::Missing;
    case ProgramFileRead::Unreadable:
        qDebug() << "could't open projects json";
        return LayoutLoad::Unreadable;
    case ProgramFileRead::Read:
        break;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << error.errorString();
        if (why)
            *why = QStringLiteral("JSON error at byte %1: %2").arg(error.offset).arg(error.errorString());
        return LayoutLoad::Unreadable;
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
    return LayoutLoad::Read;
}

// Kinds a layout may reopen as sub-windows: those of the window-kind table
// that a sub-window shows. Anything else (a dialog kind, a number the table
// does not have) would open as an empty window and be saved back.
bool isRestorableKind(int type)
{
    return SubwinKinds::info(type).host == SubwinHost::SubWindow;
}

// A saved rectangle made to fit the available area, as Qt's own geometry
// restore does: a corner off the area puts the window, at its minimum size,
// in the middle; a size beyond the area shrinks to it (never below the
// minimum). An empty or negative size gives an invalid rectangle: the window
// keeps its default geometry.
QRect fittedGeometry(const QRect &rect, const QRect &area, const QSize &minimum)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return QRect();
    const QPoint p = rect.topLeft();
    if (p.x() < area.x() || p.x() > area.x() + area.width() || p.y() < area.y() || p.y() > area.y() + area.height())
        return QRect(area.x() + (area.width() - minimum.width()) / 2, area.y() + (area.height() - minimum.height()) / 2,
                     minimum.width(), minimum.height());
    return QRect(p, rect.size().boundedTo(area.size()).expandedTo(minimum));
}

// A sub-window's saved rectangle within the bounds of the screen: the host
// limits the size to the screen as it shows the window, but only after
// taking the saved one.
QRect boundedChildRect(const QRect &rect)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || rect.width() <= 0 || rect.height() <= 0)
        return rect;
    const QSize limit = screen->availableGeometry().size();
    const QRect extent(-limit.width(), -limit.height(), 3 * limit.width(), 3 * limit.height());
    const int x = qBound(extent.left(), rect.x(), extent.right());
    const int y = qBound(extent.top(), rect.y(), extent.bottom());
    return QRect(x, y, std::min(rect.width(), limit.width()), std::min(rect.height(), limit.height()));
}

} // namespace

QVector<WinInfo *> Lanterm::LoadLayoutFromJson(const QString &path)
{
    QVector<WinInfo *> records;
    loadLayout(path, records, nullptr);
    return records;
}

QVector<WinInfo *> Lanterm::loadLayoutOrItsTemplate(const QString &path, QString *notice)
{
    if (keptLayoutFiles().contains(path))
        return loadTemplate();  // found unreadable earlier this run, and told
    QVector<WinInfo *> records;
    QString why;
    if (loadLayout(path, records, &why) != LayoutLoad::Unreadable)
        return records;

    // Kept for inspection; the kind's shipped layout takes its place.
    const QString aside = keepProgramFileAside(path);
    QString text;
    if (aside.isEmpty()) {
        keptLayoutFiles().insert(path);
        text = QStringLiteral("窗口布局文件无法读取（%1），已保留原文件不作改动，本次使用默认布局，退出时不保存布局：%2")
                   .arg(why, path);
        records = loadTemplate();
    } else {
        text = QStringLiteral("窗口布局文件无法读取（%1），原文件已另存为%2，本次使用默认布局。").arg(why, aside);
        userData->PreProcessLayoutFolder();
        loadLayout(path, records, nullptr);
    }
    WindowManager::instance()->LogDetail(text, LogLevel::warn);
    *notice = text;
    return records;
}

QVector<WinInfo *> Lanterm::loadTemplate()
{
    QVector<WinInfo *> records;
    loadLayout(shippedLayoutPath(UserData::ParseApiTypeName(userData->getApiType())), records, nullptr);
    return records;
}

void Lanterm::restoreByUserConfig()
{
    if (!userData || !layout)
        return;
    QStringList notices;
    QString unreadable;
    const QVector<WinInfo *> records = loadLayoutOrItsTemplate(userData->getSubWinJsonFilePath(), &unreadable);
    if (!unreadable.isEmpty())
        notices << unreadable;
    WindowManager *wm = WindowManager::instance();
    int opened = 0;
    int skippedForLimit = 0;
    // One sub-window from its record, within the limit of one restore.
    auto open = [&](const WinInfo &child) {
        if (opened >= kMaxRestoredSubWindows) {
            ++skippedForLimit;
            return;
        }
        ++opened;
        WinInfo copy = child;
        copy.Rect = boundedChildRect(child.Rect);
        layout->addSubWin(Subwin_Type(child.WinType), &copy);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    for (const WinInfo *record : records) {
        if (!record->IsMain)
            continue;
        restoreSizePos(Subwin_State(record->WinState), record->Rect);
        WinInfo maximised;
        bool hasMaximised = false;
        for (const WinInfo &child : record->childs) {
            if (child.WinType == Subwin_Type::RawPosition || child.WinType == Subwin_Type::TimeValue)
                continue;
            if (!isRestorableKind(child.WinType)) {
                wm->LogDetail(QStringLiteral("窗口布局中的窗口类型%1无法恢复，已跳过").arg(child.WinType), LogLevel::warn);
                continue;
            }
            if (SubwinKinds::isStrategyKind(child.WinType) && !userData->getIsAllSecInfoQryFinishedOnce())
                continue;
            if (child.WinState == SubwinMaximized) {
                // Only the last maximised one opens, after all others.
                maximised = child;
                hasMaximised = true;
                continue;
            }
            open(child);
        }
        if (hasMaximised)
            open(maximised);
        layout->UpdateLayout();
    }
    qDeleteAll(records);
    if (skippedForLimit > 0) {
        const QString text = QStringLiteral("窗口布局中的窗口过多，只恢复了前%1个，其余%2个未打开。")
                                 .arg(kMaxRestoredSubWindows)
                                 .arg(skippedForLimit);
        wm->LogDetail(text, LogLevel::warn);
        notices << text;
    }
    // Told once the window is up: the restore above runs the event loop
    // between panes, so not before it is done.
    for (const QString &text : qAsConst(notices))
        QTimer::singleShot(0, this, [this, text] { WindowManager::instance()->popupMsgBoxInfo(text, this); });
}

void Lanterm::restoreSizePos(Subwin_State state, QRect rect)
{
    if (QScreen *screen = screenNear(rect.topLeft()))
        rect = fittedGeometry(rect, screen->availableGeometry(), minimumSize());
    if (rect.isValid())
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
