#pragma once
// The main windows of the three account kinds: the window title, which
// summary groups the tool bar shows and their figures.
#include "shell/Lanterm.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT LO_Stock_Mainwindow : public Lanterm
{
    Q_OBJECT
public:
    LO_Stock_Mainwindow(int accountId, bool isMain, QWidget *parent = nullptr);

protected:
    void vUpdateTradingAccount() override;
    void vUpdateAutoCalculate() override;
    void vPosCostMethodChanged() override;
    // A click on the funds figure switches it to the Hong Kong connect funds.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshSummary(bool force);

    // Bool property of the group-3 title: the figure shows the Hong Kong
    // connect funds.
    const char *propIsHK = "IsHK";
};

class LANCORE_EXPORT LO_Credit_Mainwindow : public Lanterm
{
    Q_OBJECT
public:
    LO_Credit_Mainwindow(int accountId, bool isMain, QWidget *parent = nullptr);

protected:
    void vUpdateTradingAccount() override;
    void vUpdateAutoCalculate() override;
    void vPosCostMethodChanged() override;

private:
    void refreshSummary(bool force);
};

class LANCORE_EXPORT LO_StockOption_Mainwindow : public Lanterm
{
    Q_OBJECT
public:
    LO_StockOption_Mainwindow(int accountId, bool isMain, QWidget *parent = nullptr);

protected:
    void vUpdateTradingAccount() override;
    void vUpdateAutoCalculate() override;
    void vPosCostMethodChanged() override;

private:
    void refreshSummary(bool force);
};

} // namespace LOZ_SC_Space
