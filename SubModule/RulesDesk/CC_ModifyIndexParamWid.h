#pragma once
// The small dialog that edits the three parameters of a MACD or KDJ
// condition row and hands them back to the condition editor.
#include "shell/ISubModuleDlg.h"
#include "table/PriceBox.h"

class QLabel;

namespace LOZ_SC_Space {

class UserData;

class CC_ModifyIndexParamWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    CC_ModifyIndexParamWid(int udID, QWidget *parent = nullptr);
    ~CC_ModifyIndexParamWid() override;

    void setCallerWid(QWidget *caller) override;
    void setIndexParam(char kind, int param1, int param2, int param3);

    QLabel *title() const { return labelTitle; }
    PriceBox *param(int i) const { return spin[i]; }

public slots:
    void on_pushButton_ccparam_default_clicked();
    void on_pushButton_ccparam_ok_clicked();

private:
    void buildForm();

    char indexKind = 0;
    int udID = 0;
    UserData *userData = nullptr;
    int apiType = 0;
    QWidget *callerWid = nullptr;
    QLabel *labelTitle = nullptr;
    PriceBox *spin[3] = {};
};

} // namespace LOZ_SC_Space
