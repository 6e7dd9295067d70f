#pragma once
// The basket settings dialog: keeps the process-wide basket list
// (WindowManager::vecBasket) in place, announces every change with
// WindowManager::signal_BasketSettingChanged, imports and exports baskets
// as CSV files, and writes the whole list to the basket file when it closes.
#include "common/LancoreExport.h"
#include "table/PriceBox.h"
#include "shell/ISubModuleDlg.h"

#include <QModelIndex>
#include <QString>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace LOZ_SC_Space {

class BasketListItemDelegate;
class BasketSettingSecurityListItemDelegate;
struct BasketField;
struct BasketReadReport;
class MyCompleterEdit;
class MyHeaderViewWithCheckbox;
class MyTableViewDragDrop;
class UserData;

class LANCORE_EXPORT BasketSettingWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    BasketSettingWid(int udid, int subwinType, QWidget *parent);
    ~BasketSettingWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The index of the current basket in the list; -1 without one.
    int currentBasket() const { return current; }
    MyTableViewDragDrop *basketView() const { return basketTable; }
    MyTableViewDragDrop *securityView() const { return securityTable; }
    QStandardItemModel *basketModel() const { return basketItems; }
    QStandardItemModel *securityModel() const { return securityItems; }
    MyCompleterEdit *securityInput() const { return completer; }
    QLabel *basketNameLabel() const { return label_basketsetting_right_basketname; }
    QComboBox *paramBox() const { return comboBox_basketsetting_right_paramname; }
    PriceBox *paramValueBox() const { return spinBox_basketsetting_right_param; }
    QMenu *importMenu() const { return menuImport; }
    QMenu *exportMenu() const { return menuExport; }

protected:
    void customEvent(QEvent *event) override;

private slots:
    void on_pushButton_basketsetting_addbasket_clicked();
    void on_pushButton_basketsetting_deletebasket_clicked();
    void slot_tableView_basketsetting_basketlist_clicked(QModelIndex index);
    void slot_tableView_basketsetting_basketlist_currentRowChanged(QModelIndex current, QModelIndex previous);
    void slot_tableView_basketsetting_basketlist_RowMoved(int from, int to);
    void slot_tableView_basketsetting_basketlist_DeleteBtnClicked(int row);
    void slot_basketlist_EditorFailed(QString str);
    void slot_basketlist_ValueChanged(QModelIndex index);
    void slot_basketlist_HeaderMouseReleaseCheckStateChanged(bool isChecked);
    void slot_basketlist_ItemDelegateMouseReleaseCheckStateChanged();
    void slot_actionImportBasket_triggered(bool checked);
    void slot_actionImportComponent_triggered(bool checked);
    void slot_actionExportBasket_triggered(bool checked);
    void slot_actionExportComponent_triggered(bool checked);
    void slot_mycompleteredit_textcomplete(QString securityKey);
    void on_pushButton_basketsetting_modifyAll_clicked();
    void on_pushButton_basketsetting_right_deleteSecurity_clicked();
    void slot_tableView_basketsetting_securitylist_clicked(QModelIndex index);
    void slot_tableView_basketsetting_securitylist_currentRowChanged(QModelIndex current, QModelIndex previous);
    void slot_tableView_basketsetting_securitylist_RowMoved(int from, int to);
    void slot_tableView_basketsetting_securitylist_DeleteBtnClicked(int row);
    void slot_securitylist_ValueChanged(QModelIndex index);
    void slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked);
    void slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged();

private:
    void buildForm();
    void initBasketTable();
    void initSecurityTable();
    void initSecurityInput();
    void initParamBox();
    void loadBasketFileWhenEmpty();
    // Both tables share these settings.
    void setUpTable(MyTableViewDragDrop *view, MyHeaderViewWithCheckbox *header, QStandardItemModel *model);

    void fillBasketTable(int wantedBasketID);
    void fillSecurityTable();
    void updateHeaderCheck(QStandardItemModel *model);
    void setAllChecked(QStandardItemModel *model, bool checked);
    // Rows whose box in column 0 is ticked, from the last to the first.
    QList<int> checkedRowsDescending(QStandardItemModel *model) const;
    // The current basket, or null.
    BasketField *currentBasketField() const;
    // The current basket again from the basket table's current row.
    void takeCurrentFromTable();
    // Removes and frees the basket at that row of table and list.
    void removeBasketRow(int row);
    void announce(int basketID);
    // Tells the user what an import read and kept.
    void showImportResult(const QString &what, const BasketReadReport &report);
    QString applicationDir() const;

    int udid;
    UserData *userData = nullptr;
    // Saved as the program ends, before the event loop stops: the
    // destructor, after it, does not write it again (it tries again only
    // when that save failed).
    bool savedBeforeQuit = false;
    int apiType = 0;
    int current = -1;

    MyTableViewDragDrop *basketTable = nullptr;
    MyHeaderViewWithCheckbox *basketHeader = nullptr;
    QStandardItemModel *basketItems = nullptr;
    BasketListItemDelegate *basketDelegate = nullptr;
    MyTableViewDragDrop *securityTable = nullptr;
    MyHeaderViewWithCheckbox *securityHeader = nullptr;
    QStandardItemModel *securityItems = nullptr;
    BasketSettingSecurityListItemDelegate *securityDelegate = nullptr;
    MyCompleterEdit *completer = nullptr;
    QMenu *menuImport = nullptr;
    QMenu *menuExport = nullptr;

    QVBoxLayout *leftColumn = nullptr;
    QVBoxLayout *rightColumn = nullptr;
    QHBoxLayout *bottomRow = nullptr;
    QLabel *label_basketsetting_right_basketname = nullptr;
    QComboBox *comboBox_basketsetting_right_paramname = nullptr;
    PriceBox *spinBox_basketsetting_right_param = nullptr;
    QToolButton *toolButton_basketsetting_import = nullptr;
    QToolButton *toolButton_basketsetting_export = nullptr;
};

} // namespace LOZ_SC_Space
