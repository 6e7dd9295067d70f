#include "login/NodeConfirmDlg.h"

#include "shell/WindowManager.h"

#include "ui_NodeConfirmDlg.h"

#include <QCheckBox>

namespace LOZ_SC_Space {

NodeConfirmDlg::NodeConfirmDlg(QWidget *parent) : QDialog(parent), ui(new Ui_NodeConfirmDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->label_NodeConfirm_blank->hide();
    ui->checkBox_NodeConfirm_DisableConfirm->setChecked(false);
}

NodeConfirmDlg::~NodeConfirmDlg()
{
    delete ui;
}

void NodeConfirmDlg::setCandidateNodes(const QMap<QString, QString> &nodes)
{
    qDeleteAll(_candidates);
    _candidates.clear();
    for (auto it = nodes.constBegin(); it != nodes.constEnd(); ++it) {
        auto *box = new QCheckBox(it.value(), ui->widget_NodeConfirm_candidates);
        box->setChecked(true);
        box->setProperty(kNodeIDProperty, it.key());
        ui->verticalLayout_NodeConfirm_candidates->addWidget(box);
        _candidates.append(box);
    }
}

QStringList NodeConfirmDlg::getSelectedNodeIDs() const
{
    QStringList ids;
    for (const QCheckBox *box : _candidates)
        if (box->isChecked())
            ids.append(box->property(kNodeIDProperty).toString());
    return ids;
}

bool NodeConfirmDlg::isDisableConfirmChecked() const
{
    return ui->checkBox_NodeConfirm_DisableConfirm->isChecked();
}

void NodeConfirmDlg::on_pushButton_NodeConfirm_OK_clicked()
{
    if (getSelectedNodeIDs().isEmpty()) {
        WindowManager::instance()->popupMsgBoxInfo(this, QStringLiteral("提示"), QStringLiteral("请至少选择一个节点"),
                                                   QString(), QMessageBox::Information);
        return;
    }
    accept();
}

} // namespace LOZ_SC_Space
