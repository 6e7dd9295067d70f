// The basket settings dialog's imports and exports: all baskets, or the
// current basket's members, from and to CSV files the user picks.
#include "strategy/BasketSettingWid.h"

#include "account/BasketField.h"
#include "account/UserData.h"
#include "common/LanClock.h"
#include "shell/LogLevel.h"
#include "shell/MsgBoxSeam.h"
#include "shell/WindowManager.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>

#include <utility>

namespace LOZ_SC_Space {

namespace {

// Whether the chosen file opens for reading; a cancelled dialog gives an
// empty name, which does not.
// Whether the pick names anything: a cancelled dialog answers nothing. What
// it names is read only when it is a regular file (the reader tells).
bool picked(const QString &fileName)
{
    return !fileName.isEmpty() && (QFileInfo::exists(fileName) || QFileInfo(fileName).isSymLink());
}

} // namespace

QString BasketSettingWid::applicationDir() const
{
    return WindowManager::programDirectory();
}

void BasketSettingWid::showImportResult(const QString &what, const BasketReadReport &report)
{
    QString text;
    if (report.fileError) {
        text = what + QStringLiteral("失败，文件无法读取，原有数据未改动。");
    } else {
        text = what + QStringLiteral("完成：共读取%1行，导入%2行，失败%3行。")
                          .arg(report.good + report.bad)
                          .arg(report.good)
                          .arg(report.bad);
        if (report.unknown > 0)
            text += QStringLiteral("\n其中%1行的证券在当前账户中未查到，已保留。").arg(report.unknown);
    }
    QStringList detail = report.refusals;
    detail << report.unknownLines;
    WindowManager::instance()->popupMsgBoxInfo(text, this, detail.join(QLatin1Char('\n')));
}

void BasketSettingWid::slot_actionImportBasket_triggered(bool)
{
    WindowManager *wm = WindowManager::instance();
    QVector<BasketField *> &list = wm->vecBasket;
    if (!list.isEmpty()) {
        const QString text = QStringLiteral("当前已存在%1个篮子").arg(list.size()) +
                             QStringLiteral("\n\n注：导入操作将清空所有的现有篮子，\n是否确认导入？");
        if (!wm->popupMsgBoxConfirm(QStringLiteral("导入所有篮子"), text, this))
            return;
    }
    const QString fileName = wm->msgBoxSeam()->getOpenFileName(this, QStringLiteral("请选择") + QStringLiteral("篮子文件"),
                                                               applicationDir(), QStringLiteral("CSV Files(*.csv)"));
    if (!picked(fileName) || !userData)
        return;

    // The old baskets are freed only once the file was read: a file that
    // turns out unreadable leaves them as they were.
    QVector<BasketField *> old;
    std::swap(old, list);
    fillBasketTable(-1);
    BasketReadReport report;
    userData->ReadBasketFromFile(-1, fileName, report);
    if (report.fileError) {
        qDeleteAll(list);
        list = std::move(old);
    } else {
        qDeleteAll(old);
    }
    wm->LogOutput(LogType_General,
                  QStringLiteral("从文件导入所有篮子。成功%1条，失败%2条。").arg(report.good).arg(report.bad),
                  LogLevel::info);
    fillBasketTable(-1);
    announce(-1);
    showImportResult(QStringLiteral("导入所有篮子"), report);
}

void BasketSettingWid::slot_actionImportComponent_triggered(bool)
{
    WindowManager *wm = WindowManager::instance();
    BasketField *basket = currentBasketField();
    if (!basket) {
        wm->popupMsgBoxInfo(QStringLiteral("未选中任一篮子，请先添加或选中篮子"), this, QString());
        return;
    }
    if (!basket->securities.isEmpty()) {
        const QString text = QStringLiteral("当前篮子[%1]已包含%2支成份标的。").arg(basket->BasketName).arg(basket->securities.size()) +
                             QStringLiteral("\n\n注：导入操作将清空本篮子的现有证券，\n是否确认导入？");
        if (!wm->popupMsgBoxConfirm(QStringLiteral("导入成份标的"), text, this))
            return;
    }
    const QString fileName = wm->msgBoxSeam()->getOpenFileName(this, QStringLiteral("请选择") + QStringLiteral("成份股文件"),
                                                               applicationDir(), QStringLiteral("CSV Files(*.csv)"));
    if (!picked(fileName) || !userData)
        return;

    // As above: the old members go only once the file was read.
    QList<BasketSecurityField *> old;
    std::swap(old, basket->securities);
    fillSecurityTable();
    BasketReadReport report;
    userData->ReadBasketFromFile(basket->BasketID, fileName, report);
    if (report.fileError) {
        qDeleteAll(basket->securities);
        basket->securities = std::move(old);
    } else {
        qDeleteAll(old);
    }
    wm->LogOutput(LogType_General,
                  QStringLiteral("从文件导入成份标的。成功%1条，失败%2条。").arg(report.good).arg(report.bad),
                  LogLevel::info);
    fillSecurityTable();
    announce(-1);
    showImportResult(QStringLiteral("导入成份标的"), report);
}

void BasketSettingWid::slot_actionExportBasket_triggered(bool)
{
    WindowManager *wm = WindowManager::instance();
    const QString proposed = QStringLiteral("所有篮子_%1.csv").arg(LanClock::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString fileName = wm->msgBoxSeam()->getSaveFileName(this, QStringLiteral("导出所有篮子文件"),
                                                               applicationDir() + QLatin1Char('/') + proposed,
                                                               QStringLiteral("CSV Files (*.csv)"), nullptr);
    if (fileName.isEmpty() || !userData)
        return;
    QString error;
    if (!userData->WriteBasketToFile(-1, fileName, &error)) {
        wm->popupMsgBoxInfo(this, QStringLiteral("导出篮子失败"), QStringLiteral("导出失败，文件未能保存！"), error,
                            QMessageBox::Warning);
        return;
    }
    wm->popupMsgBoxInfo(this, QStringLiteral("导出篮子成功"),
                        QStringLiteral("导出成功，文件已保存在%1！").arg(QDir::toNativeSeparators(fileName)), QString(),
                        QMessageBox::Information);
}

void BasketSettingWid::slot_actionExportComponent_triggered(bool)
{
    WindowManager *wm = WindowManager::instance();
    const BasketField *basket = currentBasketField();
    if (!basket) {
        wm->popupMsgBoxInfo(QStringLiteral("未选中任一篮子，请先添加或选中篮子"), this, QString());
        return;
    }
    if (basket->securities.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("当前篮子[%1]中没有成份标的，请先添加证券").arg(basket->BasketName), this,
                            QString());
        return;
    }
    QString proposed = QStringLiteral("篮子[%1].csv").arg(basket->BasketName);
    proposed.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString fileName = wm->msgBoxSeam()->getSaveFileName(this, QStringLiteral("导出篮子成份标的文件"),
                                                               applicationDir() + QLatin1Char('/') + proposed,
                                                               QStringLiteral("CSV Files (*.csv)"), nullptr);
    if (fileName.isEmpty() || !userData)
        return;
    QString error;
    if (!userData->WriteBasketToFile(basket->BasketID, fileName, &error)) {
        wm->popupMsgBoxInfo(this, QStringLiteral("导出篮子成份标的失败"), QStringLiteral("导出失败，文件未能保存！"),
                            error, QMessageBox::Warning);
        return;
    }
    wm->popupMsgBoxInfo(this, QStringLiteral("导出篮子成份标的成功"),
                        QStringLiteral("导出成功，文件已保存在%1！").arg(QDir::toNativeSeparators(fileName)), QString(),
                        QMessageBox::Information);
}

} // namespace LOZ_SC_Space
