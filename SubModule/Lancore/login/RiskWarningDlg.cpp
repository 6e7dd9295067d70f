#include "login/RiskWarningDlg.h"

#include "ui_RiskWarningDlg.h"

#include <QFile>
#include <QTextStream>
#include <QTimer>

RiskWarningDlg::RiskWarningDlg(QWidget *parent)
    : QDialog(parent), ui(new Ui_RiskWarningDlg), m_strConfirm(QStringLiteral("已知晓并同意"))
{
    ui->setupUi(this);
    initTextBrowswer();
    m_countdown = 4;
    ui->pushButton_riskwarning_confirm->setText(getStrConfirm());
    ui->pushButton_riskwarning_confirm->setEnabled(false);
    initTimer();
}

RiskWarningDlg::~RiskWarningDlg()
{
    if (m_timer)
        m_timer->stop();
    delete ui;
}

QString RiskWarningDlg::getStrConfirm() const
{
    if (m_countdown <= 0)
        return m_strConfirm;
    return m_strConfirm + QLatin1Char('(') + QString::number(m_countdown) + QLatin1Char(')');
}

void RiskWarningDlg::initTextBrowswer()
{
    QString text;
    QFile file(QStringLiteral(":/LOA_Resource/Disclaimer.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        in.setCodec("UTF-8");
        text = in.readAll();
        file.close();
    }
    ui->textBrowser->setText(text);
}

void RiskWarningDlg::initTimer()
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &RiskWarningDlg::onCountdownTick);
    m_timer->start();
}

void RiskWarningDlg::onCountdownTick()
{
    --m_countdown;
    ui->pushButton_riskwarning_confirm->setText(getStrConfirm());
    if (m_countdown <= 0) {
        ui->pushButton_riskwarning_confirm->setEnabled(true);
        m_timer->stop();
    }
}

void RiskWarningDlg::on_pushButton_riskwarning_confirm_clicked()
{
    accept();
}

void RiskWarningDlg::on_pushButton_riskwarning_deny_clicked()
{
    reject();
}
