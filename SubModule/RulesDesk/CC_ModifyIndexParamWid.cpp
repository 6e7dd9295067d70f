#include "CC_ModifyIndexParamWid.h"

#include "CC_ConditionSettingWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"
#include "table/PriceBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

CC_ModifyIndexParamWid::CC_ModifyIndexParamWid(int id, QWidget *parent) : ISubModuleDlg(parent), udID(id)
{
    userData = UserDataManager::instance()->getUserData(udID);
    apiType = userData ? int(userData->getApiType()) : 0;
    buildForm();
}

CC_ModifyIndexParamWid::~CC_ModifyIndexParamWid() { qDebug() << "~CC_ModifyIndexParamWid()"; }

void CC_ModifyIndexParamWid::buildForm()
{
    setObjectName(QStringLiteral("CC_ModifyIndexParamWid"));
    setWindowTitle(QStringLiteral("CC_ModifyIndexParamWid"));
    resize(197, 141);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(5, 5, 5, 5);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_ccparam_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_ccparam_content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(6);
    contentLayout->setContentsMargins(9, 0, 9, 0);
    auto *input = new QWidget(content);
    input->setObjectName(QStringLiteral("widget_ccparam_inputregion"));
    auto *grid = new QGridLayout(input);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    labelTitle = new QLabel(tr("指标名"), input);
    labelTitle->setObjectName(QStringLiteral("label_ccparam_title"));
    labelTitle->setAlignment(Qt::AlignCenter);
    grid->addWidget(labelTitle, 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(tr("参数%1 ").arg(i + 1), input);
        label->setObjectName(QStringLiteral("label_ccparam_param%1").arg(i + 1));
        label->setMaximumWidth(90);
        spin[i] = new PriceBox(input);
        spin[i]->setObjectName(QStringLiteral("spinBox_ccparam_param%1").arg(i + 1));
        spin[i]->setDecimals(0);
        spin[i]->setRange(2, 200);
        spin[i]->setField(tr("参数%1").arg(i + 1));
        spin[i]->setAlignment(Qt::AlignCenter);
        spin[i]->setMinimumWidth(80);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(spin[i], i + 1, 1);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    contentLayout->addWidget(input);
    contentLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outlineLayout->addWidget(content);

    auto *buttons = new QWidget(outline);
    buttons->setObjectName(QStringLiteral("widget_ccparam_btns"));
    auto *buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setSpacing(6);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const std::pair<const char *, QString> specs[] = {{"pushButton_ccparam_default", tr("恢复默认")},
                                                      {"pushButton_ccparam_ok", tr("确 定")}};
    for (const auto &[name, text] : specs) {
        auto *b = new QPushButton(text, buttons);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(60, 23);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setFocusPolicy(Qt::NoFocus);
        buttonsLayout->addWidget(b);
    }
    outlineLayout->addWidget(buttons);
    QMetaObject::connectSlotsByName(this);
}

void CC_ModifyIndexParamWid::setCallerWid(QWidget *caller) { callerWid = caller; }

void CC_ModifyIndexParamWid::setIndexParam(char kind, int param1, int param2, int param3)
{
    indexKind = kind;
    const QString prefix = kind == 'O' ? QStringLiteral("MACD") : kind == 'P' ? QStringLiteral("KDJ") : QString();
    labelTitle->setText(prefix + tr("指标参数设置"));
    spin[0]->setValue(param1);
    spin[1]->setValue(param2);
    spin[2]->setValue(param3);
}

void CC_ModifyIndexParamWid::on_pushButton_ccparam_default_clicked()
{
    if (indexKind == 'O') {
        spin[0]->setValue(12);
        spin[1]->setValue(26);
        spin[2]->setValue(9);
    } else if (indexKind == 'P') {
        spin[0]->setValue(9);
        spin[1]->setValue(3);
        spin[2]->setValue(3);
    }
}

void CC_ModifyIndexParamWid::on_pushButton_ccparam_ok_clicked()
{
    // A period its box could not take is refused as typed; the dialog stays.
    for (int i = 0; i < 3; ++i) {
        if (spin[i]->entryTaken())
            continue;
        const QString text = spin[i]->refusal();
        spin[i]->setFocus();
        WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
        return;
    }
    if (auto *editor = qobject_cast<CC_ConditionSettingWid *>(callerWid))
        editor->updateIndexParam(indexKind, int(spin[0]->entryVolume()), int(spin[1]->entryVolume()),
                                 int(spin[2]->entryVolume()));
    emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space
