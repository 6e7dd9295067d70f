/*
 * Declares a dialog that collects three entries and acts through the panel that opened it. Its
 * opener is made known through setCallerWid, and the two button slots report the outcome by the OK
 * or cancel signal of the base class. The box accessors lend out the dialog's own widgets.
 */
#pragma once
// The dialog of the one-click additional run (一键撤补): price type, order
// interval and volume per order, handed to the algorithmic panel.
#include "shell/ISubModuleDlg.h"
#include "table/PriceBox.h"

class QComboBox;
class QSpinBox;

namespace LOZ_SC_Space {

class UserData;

class StrategyAdditionalOrderWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    StrategyAdditionalOrderWid(int udID, int subwinType, QWidget *parent);
    ~StrategyAdditionalOrderWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setCallerWid(QWidget *caller) override;
    void initContent() override;
    void setScaleFactor(int percent) override;
    bool judgeCanClose() override;

    QComboBox *priceTypeBox() const { return priceType; }
    PriceBox *intervalBox() const { return interval; }
    PriceBox *volumeBox() const { return volume; }

public slots:
    void on_pushButton_stgyadditional_ok_clicked();
    void on_pushButton_stgyadditional_cancel_clicked();

private:
    void warn(const QString &title, const QString &text);

    int udID = 0;
    UserData *userData = nullptr;
    int apiType = 0;
    // Stays null until setCallerWid is called; the OK handler then reports that no panel was
    // found.
    QWidget *caller = nullptr;
    QComboBox *priceType = nullptr;
    PriceBox *interval = nullptr;
    PriceBox *volume = nullptr;
};

} // namespace LOZ_SC_Space
