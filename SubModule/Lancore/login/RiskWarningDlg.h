#pragma once
// The operator's risk disclaimer, shown until it has once been accepted.
// The confirm button unlocks after a short countdown so that the text cannot
// be clicked away at once.
#include "common/LancoreExport.h"

#include <QDialog>

class QTimer;
class Ui_RiskWarningDlg;

class LANCORE_EXPORT RiskWarningDlg : public QDialog
{
    Q_OBJECT
public:
    explicit RiskWarningDlg(QWidget *parent = nullptr);
    ~RiskWarningDlg() override;

private slots:
    void on_pushButton_riskwarning_confirm_clicked();
    void on_pushButton_riskwarning_deny_clicked();

private:
    QString getStrConfirm() const;
    void initTextBrowswer();
    void initTimer();
    void onCountdownTick();

    Ui_RiskWarningDlg *ui;
    QTimer *m_timer = nullptr;
    QString m_strConfirm;
    int m_countdown = 4;
};
