#pragma once
// The dialog that edits one iceberg parameter block: the panel's defaults
// for new tasks (general), one main task's or one sub task's. It only emits
// the edited block; the opener applies it.

#include "shell/ISubModuleDlg.h"
#include "table/PriceBox.h"

#include "VeilEngineApi.h"

#include <QMetaType>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {

class UserData;

class IB_ParamSettingWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    enum DialogType { General = 1, MainTask = 2, SubTask = 3 };

    IB_ParamSettingWid(int accountId, QWidget *parent);
    ~IB_ParamSettingWid() override;

    // Null for an unknown account or a kind other than stock and credit.
    static IB_ParamSettingWid *create(int accountId, int subwinType, QWidget *parent);

    void loadGeneralParam(const MYVEILENGINEAPI::IcebergParamField &param);
    void loadMainTaskParam(const MYVEILENGINEAPI::IcebergMainTaskField &task);
    void loadSubTaskParam(const MYVEILENGINEAPI::IcebergSubTaskField &task);

    void setCallerWid(QWidget *caller) override { m_caller = caller; }
    void initContent() override {}
    void setScaleFactor(int) override {}
    bool judgeCanClose() override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    int dialogType() const { return m_type; }
    int taskID() const { return m_taskID; }
    QString headerText() const { return m_header; }
    const MYVEILENGINEAPI::IcebergParamField &param() const { return m_param; }
    // The checks and the collection of "确 定"; false with the message shown.
    bool checkAndCollect();

signals:
    void signalIcebergParamOK(int type, int id, MYVEILENGINEAPI::IcebergParamField param);
    void signalIcebergParamTemplateSaved(MYVEILENGINEAPI::IcebergParamField param);

public slots:
    void on_pushButton_IBparam_BuyFloat_PN_clicked();
    void on_pushButton_IBparam_BuyFloat_Unit_clicked();
    void on_pushButton_IBparam_SellFloat_PN_clicked();
    void on_pushButton_IBparam_SellFloat_Unit_clicked();
    void on_pushButton_IBparam_ok_clicked();
    void on_pushButton_IBparam_cancel_clicked();
    void on_pushButton_IBparam_saveTemplate_clicked();

private:
    struct Side
    {
        QWidget *rows = nullptr;
        QComboBox *price = nullptr;
        QPushButton *direction = nullptr;
        QPushButton *unit = nullptr;
        PriceBox *ticks = nullptr;
        PriceBox *percent = nullptr;
        PriceBox *amount = nullptr;   // unit 0, kept as stored
    };

    void buildForm();
    void initForm();
    void showParam();
    void showSide(Side &side, int priceType, int unit, double value, bool positive);
    void toggleDirection(Side &side);
    void toggleUnit(Side &side);
    void setUnit(Side &side, int unit);
    double sideValue(const Side &side) const;
    void setSidesFromDirection(char direction);
    void fail(const QString &message);

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    QWidget *m_caller = nullptr;
    const char *m_propPositive = "IsPositive";
    const char *m_propUnit = "PriceFloatType";
    MYVEILENGINEAPI::IcebergParamField m_param;
    int m_type = General;
    int m_taskID = 0;
    bool m_showBuy = true;
    bool m_showSell = true;
    QString m_header;

    QLabel *m_headerLabel = nullptr;
    QCheckBox *m_timed = nullptr;
    QTimeEdit *m_start = nullptr;
    QTimeEdit *m_stop = nullptr;
    Side m_buy;
    Side m_sell;
    PriceBox *m_minLots = nullptr;
    PriceBox *m_maxLots = nullptr;
    QRadioButton *m_modeAll = nullptr;
    QRadioButton *m_modePart = nullptr;
    QWidget *m_ratioRow = nullptr;
    PriceBox *m_ratio = nullptr;
    PriceBox *m_insertInterval = nullptr;
    PriceBox *m_cancelInterval = nullptr;
    QCheckBox *m_cancelLimitOn = nullptr;
    PriceBox *m_cancelLimit = nullptr;
    QCheckBox *m_rejectLimitOn = nullptr;
    PriceBox *m_rejectLimit = nullptr;
    QPushButton *m_saveTemplate = nullptr;
};

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(MYVEILENGINEAPI::IcebergParamField)
