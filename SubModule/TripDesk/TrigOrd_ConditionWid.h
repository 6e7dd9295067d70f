#pragma once
// The dialog that edits a trigger task's condition (a limit-up sealed order
// shrinking below a threshold, inside an optional monitoring window) and its
// basic split execution: the panel's generic parameters, or one task's. It
// never writes files or talks to the engine; the opener takes the result
// from its signals.

#include "TrigOrdRecords.h"

#include "account/MySecurityInfo.h"
#include "common/LanTypes.h"
#include "shell/ISubModuleDlg.h"
#include "table/PriceBox.h"

#include "HubEngineApi.h"

#include <QMetaType>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {

class UserData;

class TrigOrd_ConditionWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    enum Mode { TemplateMode = 1, TaskMode = 2 };

    TrigOrd_ConditionWid(int udID, int subwinType, QWidget *parent = nullptr);
    ~TrigOrd_ConditionWid() override;

    // Null for an account the registry does not hold or one that is neither
    // spot stock nor credit.
    static TrigOrd_ConditionWid *create(int udID, int subwinType, QWidget *parent);

    // Generic parameters: no order side, title "(通用)".
    void setTemplateParam(const TrigOrdConditionParamField &cond, const MYHUBENGINEAPI::MultiAlgoParamVariant &exec,
                          QString securityKey);
    // One task's parameters: only the row of its side.
    void setTaskParam(const TrigOrdTaskField &task);

    // Reads the widgets into the held records; false with the first fault
    // shown, nothing changed.
    bool judgeParam();

    bool judgeCanClose() override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    int mode() const { return m_mode; }
    int taskID() const { return m_taskID; }
    QString title() const { return m_title; }
    const TrigOrdConditionParamField &conditionParam() const { return m_condParam; }
    const MYHUBENGINEAPI::MultiAlgoParamVariant &execParam() const { return m_execParam; }

signals:
    void signalTOParamTemplateSaved(TrigOrdConditionParamField cond, MYHUBENGINEAPI::MultiAlgoParamVariant exec);
    void signalTOParamOK(int id, TrigOrdConditionParamField cond, MYHUBENGINEAPI::MultiAlgoParamVariant exec);

public slots:
    void slot_AutoStartStop_toggled(bool checked);
    void slot_condtype_currentIndexChanged(int index);
    void slot_splittype_currentIndexChanged(int index);
    void slot_ULVD_dec_volamt_currentIndexChanged(int index);
    void slot_buypricetype_currentIndexChanged(int index);
    void slot_sellpricetype_currentIndexChanged(int index);
    void on_pushButton_TOparam_BuyFloat_PN_clicked();
    void on_pushButton_TOparam_BuyFloat_Unit_clicked();
    void on_pushButton_TOparam_SellFloat_PN_clicked();
    void on_pushButton_TOparam_SellFloat_Unit_clicked();
    void on_pushButton_TOparam_ok_clicked();
    void on_pushButton_TOparam_cancel_clicked();
    void on_pushButton_TOparam_saveTemplate_clicked();

private:
    // The widgets of one price row.
    struct PriceRow
    {
        QWidget *row = nullptr;
        QComboBox *priceType = nullptr;
        QWidget *floatPart = nullptr;
        QPushButton *direction = nullptr;   // "IsPositive"
        PriceBox *tick = nullptr;
        PriceBox *percent = nullptr;
        QPushButton *unit = nullptr;        // "PriceFloatType"
        QWidget *inputPart = nullptr;
        QLabel *inputLabel = nullptr;
        PriceBox *inputPrice = nullptr;
    };

    void buildForm();
    void initCondParam();
    void showParam();
    void showBasicSplitParam(const MYHUBENGINEAPI::MultiAlgoParamBasicSplitField &p);
    void showAlgoPriceParam(const MYHUBENGINEAPI::MultiAlgoParamBaseField &p);
    void showSidePrice(PriceRow &row, int priceType, int floatType, double floatValue, bool positive, double price);
    void switchFloatDirection(PriceRow &row);
    void switchFloatType(PriceRow &row);
    void priceTypeChanged(PriceRow &row, const QString &protectiveText, const QString &customText);
    // The signed float of the row: +/- by the direction, 0 for an unknown unit.
    double floatValue(const PriceRow &row) const;
    void fillSecurityInfo();
    void fail(const QString &reason);

    const char *m_propPositive = "IsPositive";
    const char *m_propFloatType = "PriceFloatType";
    int m_userDataID = -1;
    UserData *m_pUserData = nullptr;
    ApiType m_apiType = ApiType_Stock;
    int m_mode = TemplateMode;
    TrigOrdConditionParamField m_condParam;
    MYHUBENGINEAPI::MultiAlgoParamVariant m_execParam;
    int m_taskID = 0;
    QString m_title;
    QString m_securityKey;
    MySecurityInfo m_secInfo;
    bool m_showBuy = true;
    bool m_showSell = true;

    QLabel *label_TOparam_taskname = nullptr;
    QComboBox *comboBox_TOparam_condtype = nullptr;
    QStackedWidget *stackedWidget_TOparam_condition = nullptr;
    QWidget *page_TOparam_upperlimitvoldec = nullptr;
    QCheckBox *checkBox_TOparam_ULVD_AutoStartStop_OnOff = nullptr;
    QWidget *widget_TOparam_ULVD_AutoStartStop_ON = nullptr;
    QWidget *widget_TOparam_ULVD_AutoStartStop_OFF = nullptr;
    QTimeEdit *timeEdit_TOparam_ULVD_starttime = nullptr;
    QTimeEdit *timeEdit_TOparam_ULVD_endtime = nullptr;
    QComboBox *comboBox_TOparam_ULVD_dec_volamt = nullptr;
    PriceBox *spinBox_TOparam_ULVD_dec_volume = nullptr;
    PriceBox *doubleSpinBox_TOparam_ULVD_dec_amount = nullptr;
    QLabel *label_TOparam_ULVD_dec_unit = nullptr;
    QCheckBox *checkBox_TOparam_ULVD_NotUL = nullptr;
    PriceRow m_buy;
    PriceRow m_sell;
    QComboBox *comboBox_TOparam_split = nullptr;
    QStackedWidget *stackedWidget_TOparam_split = nullptr;
    QWidget *m_splitPages[5] = {};
    PriceBox *spinBox_TOparam_split_MaxvolDec_vol = nullptr;
    PriceBox *spinBox_TOparam_split_Fixed_vol = nullptr;
    PriceBox *spinBox_TOparam_split_Decreasing_vol1 = nullptr;
    PriceBox *spinBox_TOparam_split_Decreasing_vol2 = nullptr;
    PriceBox *spinBox_TOparam_split_Random_vol1 = nullptr;
    PriceBox *spinBox_TOparam_split_Random_vol2 = nullptr;
    QLabel *m_splitUnitLabels[6] = {};
    QPushButton *pushButton_TOparam_saveTemplate = nullptr;
};

} // namespace LOZ_SC_Space
