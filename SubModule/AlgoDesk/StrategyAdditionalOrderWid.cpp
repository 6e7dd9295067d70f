/*
 * Builds the small order-settings dialog in code and passes its entries to the panel that opened
 * it. The opener must call setCallerWid before the user confirms, as the run belongs to that
 * panel. On confirmation the entries are checked, the panel is given the parameters and may refuse
 * them, and only then is the run started and the OK signal sent. A refusal leaves the dialog as it
 * is for another try, while a caller that is not an algorithmic panel ends in the cancel signal.
 */
#include "AlgoDeskSupport.h"
#include "StrategyAdditionalOrderWid.h"

#include "StrategyMainWid.h"
#include "StrategyTexts.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

StrategyAdditionalOrderWid::StrategyAdditionalOrderWid(int udID_, int, QWidget *parent) : ISubModuleDlg(parent), udID(udID_)
{
    userData = UserDataManager::instance()->getUserData(udID);
    apiType = userData ? userData->getApiType() : 0;
    setWindowTitle(QStringLiteral("StrategyAdditionalOrderWid"));
    resize(305, 171);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(5, 5, 5, 5);
    auto *input = new QWidget(this);
    input->setObjectName(QStringLiteral("widget_stgyadditional_inputregion"));
    auto *grid = new QGridLayout(input);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    auto label = [&](const char *name, const QString &text, int row) {
        auto *l = new QLabel(text, input);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 0);
    };
    label("label_stgyadditional_pricetype", QStringLiteral("报单价格类型"), 4);
    priceType = new QComboBox(input);
    priceType->setObjectName(QStringLiteral("comboBox_stgyadditional_pricetype"));
    grid->addWidget(priceType, 4, 1);
    label("label_stgyadditional_orderInterval", QStringLiteral("报单间隔(秒)"), 5);
    interval = new PriceBox(input);
    interval->setDecimals(0);
    interval->setObjectName(QStringLiteral("spinBox_stgyadditional_orderInterval"));
    interval->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    interval->setRange(1, 9999);
    interval->setField(QStringLiteral("报单间隔"));
    grid->addWidget(interval, 5, 1);
    label("label_stgyadditional_eachVolume", QStringLiteral("每笔数量"), 6);
    volume = new PriceBox(input);
    volume->setDecimals(0);
    volume->setObjectName(QStringLiteral("spinBox_stgyadditional_eachVolume"));
    volume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Zero can be entered, so the range alone does not guard the volume; the OK handler refuses
    // it.
    volume->setRange(0, 99999999);
    volume->setField(QStringLiteral("每笔数量"));
    grid->addWidget(volume, 6, 1);
    outer->addWidget(input);
    outer->addStretch();
    auto *btns = new QHBoxLayout;
    btns->setContentsMargins(11, 0, 11, 11);
    addDialogButtons(this, btns, {{QStringLiteral("pushButton_stgyadditional_ok"), QStringLiteral("启 动")},
                                  {QStringLiteral("pushButton_stgyadditional_cancel"), QStringLiteral("取 消")}});
    outer->addLayout(btns);
    // Works by object name and needs the child widgets to exist already:
    // pushButton_stgyadditional_ok is tied to on_pushButton_stgyadditional_ok_clicked. Renaming
    // one side alone would leave the button without its handler.
    QMetaObject::connectSlotsByName(this);

    // The code is kept as item data, so the OK handler reads the code and the order of the list
    // can change freely.
    for (int code : {0, 10, 8, 6, 4, 1, 2, 5, 7, 9, 11, 3})
        priceType->addItem(Util::Str2QStr(getPriceTypeText(code, 0)), code);
    priceType->setView(new QListView(this));
    // eventFilter needs this to see the combo box's events; it restyles the box and lets each
    // event go on.
    priceType->installEventFilter(this);
}

StrategyAdditionalOrderWid::~StrategyAdditionalOrderWid()
{
    qDebug() << "~StrategyAdditionalOrderWid()";
}

bool StrategyAdditionalOrderWid::eventFilter(QObject *watched, QEvent *event)
{
    return restyleComboEvent(watched, event);
}

void StrategyAdditionalOrderWid::setCallerWid(QWidget *caller_)
{
    caller = caller_;
}

void StrategyAdditionalOrderWid::initContent() {}
void StrategyAdditionalOrderWid::setScaleFactor(int) {}
bool StrategyAdditionalOrderWid::judgeCanClose() { return true; }

void StrategyAdditionalOrderWid::warn(const QString &title, const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(this, title, text, QString(), QMessageBox::Warning);
}

void StrategyAdditionalOrderWid::on_pushButton_stgyadditional_ok_clicked()
{
    const int code = priceType->currentData(Qt::UserRole).toInt();
    // Typed text is checked before the values are used, so a text that a box could not take is
    // reported instead of running with the value underneath.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        warn(QStringLiteral("参数错误"), typed);
        return;
    }
    if (volume->value() <= 0) {
        warn(QStringLiteral("参数错误"), QStringLiteral("每笔数量的数值无效，请重新输入"));
        return;
    }
    // Only the algorithmic panel that opened the dialog can take the run.
    auto *panel = qobject_cast<StrategyMainWid *>(caller);
    if (!panel) {
        warn(QStringLiteral("一键撤补错误"), QStringLiteral("未找到算法交易窗口，无法执行一键撤补"));
        emit signal_pushbutton_cancel();
        return;
    }
    QString error;
    // The panel's refusal is shown in its own words, and nothing has started at that point.
    // runAdditionalOrder takes no arguments and depends on this call having succeeded.
    if (!panel->setAdditionalOrderParam(code, interval->value(), 99999, volume->value(), error)) {
        warn(QStringLiteral("一键撤补错误"), error);
        return;
    }
    panel->runAdditionalOrder();
    emit signal_pushbutton_ok();
}

void StrategyAdditionalOrderWid::on_pushButton_stgyadditional_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space
