#pragma once
// The system settings dialog: a list of setting pages, the pages, and reset,
// OK and Cancel. It edits WindowManager's settings; OK stores the changed
// pages, writes their sections of the settings file and tells the accounts.
// One subclass per account kind picks the pages.
#include "common/LancoreExport.h"
#include "settings/SettingSystemForm.h"
#include "shell/ISubModuleDlg.h"

#include <QHash>
#include <QModelIndex>
#include <QVector>

#include <functional>

class QAction;
class QAbstractButton;
class QStandardItemModel;

namespace LOZ_SC_Space {

class SplitOrderSettingWid;
class UserData;

class LANCORE_EXPORT SettingSystemWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    enum PageId {
        PageMainWindow = 0,
        PageFlashInsertSC = 1,
        PageFlashInsertO = 2,
        PageClassicInsertSC = 3,
        PageStrategy = 4,
        PageCompCond = 5,
        PageSchedOrd = 6,
        PageIceberg = 7,
        PageGeneral = 8,
        PageCount = 9
    };

    SettingSystemWid(int udid, QWidget *parent);
    ~SettingSystemWid() override;

    void initContent() override;
    void setScaleFactor(int factor) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void setCurrentPageCompCond();
    void setCurrentPageFlashInsertSC();
    void setCurrentPageIceberg();
    void setCurrentPageSchedOrd();
    void setCurrentPageStrategy();

    static QString getPageName(int pageId);

    // Whether the deferred page loading has run to its end.
    bool arePagesLoaded() const { return pagesLoaded; }
    SettingSystemForm &form() { return ui; }
    SplitOrderSettingWid *splitOrderSettingWid() const { return splitWid; }
    const QVector<int> &pageIdList() const { return pageIds; }
    // The id of the list's current row; -1 without one.
    int currentPageId() const;
    bool isPageModified(int pageId) const;
    QAction *resetCurPageAction() const { return actionResetCurPage; }
    QAction *resetAllPagesAction() const { return actionResetAllPages; }

signals:
    // Every page has been loaded; OK saves only loaded pages.
    void signal_pagesLoaded();

public slots:
    void slot_SettingSystem_list_rowChanged(const QModelIndex &cur, const QModelIndex &prev);
    void on_pushButton_ss_confirm_clicked();
    void on_pushButton_ss_cancel_clicked();
    void slot_actionResetCurPage_triggered(bool checked);
    void slot_actionResetAllPage_triggered(bool checked);
    void slot_helpBtn_clicked();

protected:
    virtual void vInitPageList() = 0;
    virtual void vHideUnusedControls() = 0;
    virtual void vSetDefaultPage() = 0;

    // For the kinds: the list's pages, and selecting the row of a page.
    void setPageIds(const QVector<int> &ids);
    void selectPage(int pageId);
    void markPage(int pageId);
    // Connects the controls' change signals to the page's modified flag.
    void markOnChange(int pageId, std::initializer_list<QObject *> controls);
    void setHelp(QAbstractButton *button, const QString &text);
    // The order-type radio buttons of the option page pick its split set.
    void showOptionSplitSet(bool limit);

    SettingSystemForm ui;
    int udid;
    UserData *userData = nullptr;
    int apiType = 0;

private:
    void initControls();
    void initPageListView();
    void loadAllPages();
    void resetPage(int pageId);
    void resetAllPages();
    // False when a section could not be written.
    bool saveAllPages();
    // Checks what OK would store; on a fault shows it and returns false.
    bool checkEdits();
    // Shows the first number box holding an entry it could not take and
    // tells it; true when there was one.
    // The dialog's number boxes with their fields, their pages and split sets.
    struct NumberEntry
    {
        int page;
        PriceBox *box;
        QString field;
        int optionSet;   // 1 limit, 2 market split set, 0 none
    };
    QVector<NumberEntry> numberEntries() const;
    bool refuseUntakenEntry();
    bool isStockOrCredit() const;
    // The stores told about a changed setting: every registered account.
    void forEachAccount(const std::function<void(UserData *)> &fn) const;

    void loadPageMainWindow();
    void loadShareholderList(QComboBox *box, char exchange);
    bool savePageMainWindow();
    void resetPageMainWindow();
    void playSelectedSound();
    void playVolumeTestSound();

    void loadPageFlashInsert_SC();
    bool savePageFlashInsert_SC();
    bool savePageFlashInsert_SC_SplitParam();
    void resetPageFlashInsert_SC();

    bool savePageFlashInsert_O();
    void resetPageFlashInsert_O();

    void loadPageClassicInsert_SC();
    bool savePageClassicInsert_SC();

    void loadPageStrategy_SC();
    bool savePageStrategy_SC();
    void loadPageCompCond_SC();
    bool savePageCompCond_SC();
    void loadPageSchedOrd_SC();
    bool savePageSchedOrd_SC();
    void loadPageIceberg_SC();
    bool savePageIceberg_SC();
    void resetStrategyPage(int pageId);

    void loadPageGeneral();
    bool savePageGeneral();
    void resetPageGeneral();

    QVector<int> pageIds;
    QHash<int, int> pageMap;
    SplitOrderSettingWid *splitWid = nullptr;
    bool pageModified[PageCount] = {};
    bool splitModified = false;
    bool pagesLoaded = false;
    QStandardItemModel *listModel = nullptr;
    QAction *actionResetCurPage = nullptr;
    QAction *actionResetAllPages = nullptr;
};

} // namespace LOZ_SC_Space
