/*
 * Declares a plain struct of raw pointers to the transfer form's widgets, through which the panel
 * code sets balances, account text and results. The widget classes are only forward-declared, so a
 * source file that calls a widget's methods has to include that widget's header itself. All
 * pointers start as null, so setupUi must run before any widget is used.
 */
#pragma once
// The fund transfer panel's form: page 0 holds the transfer fields over the
// table of today's transfers, page 1 asks for the bank password before a
// bank balance inquiry. Built in code; every widget keeps its object name.
#include <QtGlobal>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

class PriceBox;

// The struct owns nothing: it has no destructor, so destroying it deletes no widget, and a copy
// would only repeat the same addresses.
struct Ui_TransferFundWid
{
    QWidget *widget_transfer_outline = nullptr;
    QStackedWidget *stackedWidget_transfer_content = nullptr;
    QWidget *widget_transfer_content_p1 = nullptr;
    QWidget *widget_transfer_labels = nullptr;
    QLabel *label_transfer_BZ = nullptr;
    QLabel *label_transfer_currency = nullptr;
    QLabel *label_transfer_YHZH = nullptr;
    QWidget *widget_transfer_bankaccount_JZavailable = nullptr;
    // Holds the bank's name, then " *" and the last four characters of the account number, so the
    // full number stays off the screen.
    QLabel *label_transfer_bankaccount = nullptr;
    QLabel *label_transfer_JZavailable = nullptr;
    QLabel *label_transfer_blank1 = nullptr;
    QLabel *label_transfer_ZJYE = nullptr;
    // Its source depends on the chosen direction (FetchLimit or UsefulMoney of the trading
    // account), so it goes stale when the direction changes until vUpdateTradingAccountInfo runs
    // again.
    QLabel *label_transfer_account_withdraw = nullptr;
    QLabel *label_transfer_YHYE = nullptr;
    QWidget *widget_bankwithdraw_JZwithdraw = nullptr;
    // Shows the record's Balance plus bankBalanceMoved, not the bare balance.
    QLabel *label_transfer_bank_withdraw = nullptr;
    QLabel *label_transfer_JZwithdraw = nullptr;
    QWidget *widget_transfer_reqqrybank = nullptr;
    QPushButton *pushButton_transfer_reqqrybank = nullptr;
    QLabel *label_transfer_ZZFX = nullptr;
    QComboBox *comboBox_transfer_direction = nullptr;
    QLabel *label_transfer_ZZJE = nullptr;
    PriceBox *lineEdit_transfer_amount = nullptr;   // money: two decimals
    QLabel *label_transfer_ZJMM = nullptr;
    QWidget *widget_transfer_accountPW = nullptr;
    QLineEdit *lineEdit_transfer_accountPW = nullptr;
    QLabel *label_transfer_YHMM = nullptr;
    QWidget *widget_transfer_bankPW = nullptr;
    QLineEdit *lineEdit_transfer_bankPW = nullptr;
    QLineEdit *lineEdit_transfer_nodeID = nullptr;
    QWidget *widget_transfer_ok = nullptr;
    QPushButton *pushButton_transfer_refresh = nullptr;
    QPushButton *pushButton_transfer_ok = nullptr;
    QLabel *label_transfer_response = nullptr;
    QWidget *widget_transfer_records = nullptr;
    QTableView *tableView_transfer_records = nullptr;
    QWidget *widget_transfer_content_p2 = nullptr;
    QWidget *widget_transfer_check_content = nullptr;
    QLabel *label_transfer_check_tip = nullptr;
    QWidget *widget_transfer_check_bankPW = nullptr;
    QLabel *label_transfer_check_SRYHMM = nullptr;
    QLineEdit *lineEdit_transfer_check_bankPW = nullptr;
    QWidget *widget_transfer_check_buttons = nullptr;
    QPushButton *pushButton_transfer_check_ok = nullptr;
    QLabel *label_transfer_check_blank1 = nullptr;
    QPushButton *pushButton_transfer_check_cancel = nullptr;
    QLabel *label_transfer_check_response = nullptr;

    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);
};

} // namespace LOZ_SC_Space
