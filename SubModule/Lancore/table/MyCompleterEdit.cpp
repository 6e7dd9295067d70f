#include "table/MyCompleterEdit.h"
#include "table/FieldTip.h"

#include "table/MyCompleterSecurityInfoField.h"

#include "table/MySFProxyModel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// Rows the list shows at once; it scrolls to the others.
constexpr int kMostRowsShown = 10;

const QString &unknownCodeText()
{
    static const QString text = QStringLiteral("找不到该代码！");
    return text;
}

} // namespace

// ------------------------------------------------------------ MyCompleterTableModel

MyCompleterTableModel::MyCompleterTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void MyCompleterTableModel::setDataSource(QStringList display, QStringList search, QStringList keys)
{
    beginResetModel();
    displayTexts = std::move(display);
    searchTexts = std::move(search);
    securityKeys = std::move(keys);
    endResetModel();
}

int MyCompleterTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : displayTexts.size();
}

int MyCompleterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant MyCompleterTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    const int row = index.row();
    if (row < 0 || row >= displayTexts.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayTexts.at(row);
    case Qt::UserRole:
        return row < searchTexts.size() ? QVariant(searchTexts.at(row)) : QVariant();
    case Qt::UserRole + 1:
        return row < securityKeys.size() ? QVariant(securityKeys.at(row)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant MyCompleterTableModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

void MyCompleterTableModel::sort(int, Qt::SortOrder)
{
    // Candidates keep the order the account store gave.
}

// ------------------------------------------------------------------ MyCompleterEdit

MyCompleterEdit::MyCompleterEdit(QWidget *parent) : QLineEdit(parent)
{
    isShowBelow = true;
    initModel();
    initConnection();
}

MyCompleterEdit::~MyCompleterEdit()
{
    if (watchingClicks)
        qApp->removeEventFilter(this);
    // The pop-up is a separate window; make sure it goes with the edit.
    if (popupView)
        popupView->deleteLater();
    if (candidateProxy)
        candidateProxy->deleteLater();
    if (candidateModel)
        candidateModel->deleteLater();
}

void MyCompleterEdit::initModel()
{
    if (!popupView) {
        popupView = new QTableView(this);
        popupView->setObjectName(QStringLiteral("MyCompleterEdit_popup_tableview"));
        popupView->setWindowFlags(Qt::ToolTip);
        popupView->horizontalHeader()->hide();
        popupView->verticalHeader()->hide();
        popupView->horizontalHeader()->setStretchLastSection(true);
        popupView->verticalHeader()->setDefaultSectionSize(21);
    }
    if (!candidateModel)
        candidateModel = new MyCompleterTableModel(this);
    if (!candidateProxy)
        candidateProxy = new MySFProxyModelCompleter(this);
    popupView->hide();
    candidateProxy->setSourceModel(candidateModel);
    popupView->setModel(candidateProxy);
}

void MyCompleterEdit::initConnection()
{
    connect(this, &QLineEdit::textChanged, this, &MyCompleterEdit::slot_textChanged);
    connect(popupView, &QTableView::clicked, this, &MyCompleterEdit::slot_tableviewClicked);
}

void MyCompleterEdit::initStyle() {}

void MyCompleterEdit::updateModel(QStringList displayTexts, QStringList searchTexts, QStringList securityKeys,
                                  QString widest)
{
    candidateModel->setDataSource(std::move(displayTexts), std::move(searchTexts), std::move(securityKeys));
    const QFontMetrics fm(popupView->font());
    popupView->setFixedWidth(fm.boundingRect(widest).width() + 50);
}

void MyCompleterEdit::updateModel(const MyCompleterSecurityInfoField &candidates)
{
    updateModel(candidates.displayTexts, candidates.searchTexts, candidates.securityKeys, candidates.widestText);
}

bool MyCompleterEdit::isListDisplayed() const
{
    return popupView && popupView->isVisible();
}

void MyCompleterEdit::SelectNextItem()
{
    stepCurrentRow(1);
}

void MyCompleterEdit::SelectPrevItem()
{
    stepCurrentRow(-1);
}

void MyCompleterEdit::stepCurrentRow(int step)
{
    if (!isListDisplayed())
        return;
    const int rows = popupView->model()->rowCount();
    if (rows <= 0)
        return;
    const int cur = popupView->currentIndex().row();
    int next = cur < 0 ? (step > 0 ? 0 : rows - 1) : cur + step;
    if (next >= rows)
        next = 0;
    else if (next < 0)
        next = rows - 1;
    popupView->setCurrentIndex(popupView->model()->index(next, 0));
}

void MyCompleterEdit::slot_textChanged(QString text)
{
    candidateProxy->setFilterSecurityID(text);
    slot_popupTableView(text);
}

void MyCompleterEdit::slot_updateModel() {}

void MyCompleterEdit::slot_popupTableView(QString text)
{
    if (text.trimmed().isEmpty()) {
        hidePopup();
        markCodeUnknown(false);
        return;
    }
    // An empty list would only cover the buttons under it: the edit itself
    // says that nothing matches.
    if (popupView->model()->rowCount() == 0) {
        hidePopup();
        markCodeUnknown(true);
        if (hasFocus())
            showUnknownHint();
        return;
    }
    markCodeUnknown(false);
    showPopup();
    popupView->setCurrentIndex(popupView->model()->index(0, 0));
}

void MyCompleterEdit::showPopup()
{
    // As tall as the rows it shows: an empty part would lie over the widgets
    // under it and take the clicks meant for them.
    const int rows = std::min(popupView->model()->rowCount(), kMostRowsShown);
    popupView->setFixedHeight(rows * popupView->verticalHeader()->defaultSectionSize() + 2 * popupView->frameWidth());
    if (isShowBelow) {
        const QPoint p = mapToGlobal(QPoint(0, height()));
        popupView->move(p.x(), p.y() + 1);
        popupView->show();
        popupView->setFocus();
    } else {
        const QPoint p = mapToGlobal(QPoint(0, 0));
        popupView->show();
        popupView->setFocus();
        popupView->move(p.x(), p.y() - popupView->height() - 1);
    }
    // The list is a window of its own: a click anywhere else closes it.
    if (!watchingClicks) {
        qApp->installEventFilter(this);
        watchingClicks = true;
    }
}

void MyCompleterEdit::hidePopup()
{
    popupView->hide();
    if (watchingClicks) {
        qApp->removeEventFilter(this);
        watchingClicks = false;
    }
}

bool MyCompleterEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watchingClicks
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress)) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w != this && w != popupView && !popupView->isAncestorOf(w))
            hidePopup();
    }
    return QLineEdit::eventFilter(watched, event);
}

void MyCompleterEdit::markCodeUnknown(bool unknown)
{
    if (unknown == codeUnknown)
        return;
    codeUnknown = unknown;
    if (unknown) {
        // An edit without a palette of its own goes back to inheriting one.
        knownPalette = testAttribute(Qt::WA_SetPalette) ? palette() : QPalette();
        QPalette red = palette();
        red.setColor(QPalette::Text, QColor(0xE1, 0x36, 0x36));
        setPalette(red);
        setToolTip(unknownCodeText());
    } else {
        setPalette(knownPalette);
        setToolTip(QString());
        if (QToolTip::isVisible() && QToolTip::text() == unknownCodeText())
            QToolTip::hideText();
    }
}

void MyCompleterEdit::showUnknownHint()
{
    showFieldTip(this, unknownCodeText());
    if (isShowBelow)
        return;
    // A box whose list opens above it shows its note there too, where its
    // list is, leaving the fields below it in sight.
    const QPoint top = mapToGlobal(QPoint(0, 0));
    if (QWidget *tip = shownFieldTip())
        tip->move(top.x(), top.y() - tip->height() - 1);
}

void MyCompleterEdit::slot_tableviewClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    const QString display = index.data(Qt::DisplayRole).toString();
    const QString key = index.data(Qt::UserRole + 1).toString();
    setText(display.section(QLatin1Char(' '), 0, 0));
    emit signalTextComplete(key);
    hidePopup();
}

bool MyCompleterEdit::pickTyped()
{
    if (text().trimmed().isEmpty())
        return false;
    QModelIndex pick = popupView->currentIndex();
    if (!pick.isValid()) {
        // A host may have set the text with the edit's signals blocked.
        if (popupView->model()->rowCount() == 0)
            candidateProxy->setFilterSecurityID(text());
        pick = popupView->model()->index(0, 0);
    }
    if (!pick.isValid())
        return false;
    slot_tableviewClicked(pick);
    return true;
}

void MyCompleterEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A blank edit picks nothing: no row of the full list was asked for.
        if (text().trimmed().isEmpty())
            break;
        if (!pickTyped()) {
            markCodeUnknown(true);
            showUnknownHint();
            emit signalCodeUnknown(text());
        }
        QLineEdit::keyPressEvent(event);
        // The code box answered the key: it must not press the dialog's
        // default button as well.
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        // Escape closes an open list, not the dialog under it.
        if (popupView->isVisible()) {
            hidePopup();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (popupView->isVisible()) {
            if (event->key() == Qt::Key_Up)
                SelectPrevItem();
            else
                SelectNextItem();
            // The list used the key: nothing the edit lies in acts on it too.
            event->accept();
            return;
        }
        hidePopup();
        break;
    default:
        hidePopup();
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void MyCompleterEdit::focusOutEvent(QFocusEvent *event)
{
    if (!popupView->hasFocus())
        hidePopup();
    QLineEdit::focusOutEvent(event);
}

} // namespace LOZ_SC_Space
