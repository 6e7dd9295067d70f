#pragma once
#include "common/LancoreExport.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QStringList>

class QTableView;

namespace LOZ_SC_Space {

class MySFProxyModelCompleter;
struct MyCompleterSecurityInfoField;

// Candidates of the security completer: three parallel lists built by the
// account store (display text, search text, security key).
class LANCORE_EXPORT MyCompleterTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MyCompleterTableModel(QObject *parent = nullptr);

    void setDataSource(QStringList displayTexts, QStringList searchTexts, QStringList securityKeys);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList displayTexts;
    QStringList searchTexts;
    QStringList securityKeys;
};

// Line edit that offers matching securities in a pop-up list while typing.
class LANCORE_EXPORT MyCompleterEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyCompleterEdit(QWidget *parent = nullptr);
    ~MyCompleterEdit() override;

    void updateModel(QStringList displayTexts, QStringList searchTexts, QStringList securityKeys, QString widest);
    // Takes one of the account store's candidate sets (getCompleterModel...).
    void updateModel(const MyCompleterSecurityInfoField &candidates);
    void setShowBelow(bool below) { isShowBelow = below; }
    bool getIsShowBelow() const { return isShowBelow; }
    bool isListDisplayed() const;
    void SelectNextItem();
    void SelectPrevItem();

    // Picks what Return or Enter would: the list's current row, or its first;
    // false when the text is blank or matches no security. For a dialog's
    // confirm button clicked while a typed code is not picked yet.
    bool pickTyped();

    QTableView *getPopupView() const { return popupView; }
    // The typed text matches no security: the list stays closed and the edit
    // shows the code as unknown until the text changes.
    bool isCodeUnknown() const { return codeUnknown; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalTextComplete(QString securityKey);
    // Return or Enter on a code that matches no security; the key goes no
    // further (the dialog's default button does not see it).
    void signalCodeUnknown(QString text);

public slots:
    void slot_popupTableView(QString text);
    void slot_updateModel();
    void slot_textChanged(QString text);
    void slot_tableviewClicked(QModelIndex index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void initModel();
    void initConnection();
    void initStyle();
    // Moves the pop-up's current row by one, wrapping at both ends.
    void stepCurrentRow(int step);
    void showPopup();
    void hidePopup();
    void markCodeUnknown(bool unknown);
    void showUnknownHint();

    bool isShowBelow = true;
    QTableView *popupView = nullptr;
    MyCompleterTableModel *candidateModel = nullptr;
    MySFProxyModelCompleter *candidateProxy = nullptr;
    bool codeUnknown = false;
    bool watchingClicks = false;
    QPalette knownPalette;
};

} // namespace LOZ_SC_Space
