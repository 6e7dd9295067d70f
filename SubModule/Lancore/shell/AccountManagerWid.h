#pragma once
// The account manager: the logged-in accounts by kind with their trading,
// market-data and value-added fronts, logging one more account in and an
// account out.
#include "common/LancoreExport.h"
#include "shell/ISubModuleDlg.h"

class QStandardItemModel;
class Ui_AccountManagerWid;

namespace LOZ_SC_Space {

class AccountManagerItemDelegate;
class Lanterm;

class LANCORE_EXPORT AccountManagerWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    explicit AccountManagerWid(QWidget *parent = nullptr);
    ~AccountManagerWid() override;

    QStandardItemModel *getModel() const { return model; }

public slots:
    void on_pushButton_accountmanager_refresh_clicked();
    void on_pushButton_accountmanager_close_clicked();
    void slot_LogIn(int markettype);
    void slot_LogOut(int udid);
    void slot_actionKplStockMNA_triggered(bool checked);
    void slot_actionKplCreditMNA_triggered(bool checked);

private:
    void refresh();
    // The main window that opened the dialog of this panel.
    Lanterm *mainWindow() const;

    Ui_AccountManagerWid *ui;
    QStandardItemModel *model = nullptr;
    AccountManagerItemDelegate *delegate = nullptr;
};

} // namespace LOZ_SC_Space
