/*
 * Runs a task list on the left and one parameter page on the right, both bound to whichever of two
 * engines the radio buttons select. Changing row or algorithm, opening the add dialog and closing
 * first ask the page through confirmSaveStgyParam, and a refusal leaves the user where they were.
 * Adds, deletes and imports go to the engine at once and set m_isModified, which makes
 * judgeCanClose write both task files. The list is then rebuilt from the engine, and a row is tied
 * to its task only by the number shown in column 0.
 */
#include "StrategySettingWid.h"

#include "AddStrategyWid.h"
#include "StrategyParamPovWid.h"
#include "StrategyParamTwapWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/LogLevel.h"
#include "shell/MsgBoxSeam.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"
#include "strategy/TaskDay.h"
#include "strategy/TaskEngines.h"
#include "strategy/TaskFileFaults.h"
#include "table/DeskPanelSupport.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

// Creates the widgets only. The table model and the first parameter page come later from
// initContent, and until then refreshTaskList returns without doing anything.
StrategySettingWid::StrategySettingWid(int udID, int, QWidget *parent) : ISubModuleDlg(parent), m_udID(udID)
{
    m_userData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    m_twapApi = makeTaskEngine(m_userData, StrategyType::TWAP);
    m_povApi = makeTaskEngine(m_userData, StrategyType::POV);
    setWindowTitle(QStringLiteral("StrategySettingWid"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("算法类型"), this));
    auto *twap = new QRadioButton(QStringLiteral("TWAP"), this);
    twap->setObjectName(QStringLiteral("radioButton_strategysetting_stgytype_twap"));
    auto *pov = new QRadioButton(QStringLiteral("POV"), this);
    pov->setObjectName(QStringLiteral("radioButton_strategysetting_stgytype_POV"));
    top->addWidget(twap);
    top->addWidget(pov);
    top->addStretch();
    outer->addLayout(top);
    auto *middle = new QHBoxLayout;
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableView_strategysetting_list"));
    m_table->setFixedWidth(222);
    middle->addWidget(m_table);
    m_content = new QHBoxLayout;
    m_content->setObjectName(QStringLiteral("horizontalLayout_strategysetting_content"));
    middle->addLayout(m_content, 1);
    outer->addLayout(middle, 1);
    auto *bottom = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(75, 23);
        b->setFocusPolicy(Qt::NoFocus);
        bottom->addWidget(b);
        return b;
    };
    button("pushButton_strategysetting_addone", QStringLiteral("新增任务"));
    button("pushButton_strategysetting_deleteone", QStringLiteral("删除任务"));
    button("pushButton_strategysetting_deleteall", QStringLiteral("清空任务"));
    m_import = button("pushButton_strategysetting_import", QStringLiteral("导 入"));
    m_export = button("pushButton_strategysetting_export", QStringLiteral("导 出"));
    bottom->addStretch();
    button("pushButton_strategysetting_save", QStringLiteral("保 存"));
    button("pushButton_strategysetting_close", QStringLiteral("关 闭"));
    outer->addLayout(bottom);
    m_btnGroup = new QButtonGroup(this);
    // The ids double as the values of m_stgyType and are cast to StrategyType, so 1 must stay TWAP
    // and 2 must stay POV.
    m_btnGroup->addButton(twap, 1);
    m_btnGroup->addButton(pov, 2);
    // Connects the on_pushButton_..._clicked slots by object name, so it has to follow the
    // creation and naming of the buttons. Renaming a button without its slot breaks the link with
    // no compile error. The table and the radio buttons are connected by hand instead.
    QMetaObject::connectSlotsByName(this);
}

StrategySettingWid::~StrategySettingWid()
{
    qDebug() << "~StrategySettingWid()";
}

// Every action on "the current engine" goes through here. Any type other than 2 selects TWAP, in
// line with the toggle slot, which stores only 1 or 2.
MYSTRATEGYBASEAPI::TaskEngine *StrategySettingWid::engine() const
{
    return m_stgyType == 2 ? m_povApi.get() : m_twapApi.get();
}

QString StrategySettingWid::typeText() const
{
    return Util::ParseStrategyType(StrategyType(m_stgyType));
}

void StrategySettingWid::info(const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
}

void StrategySettingWid::initTaskTable()
{
    if (m_model)
        return;
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("策略"), QStringLiteral("方向"), QStringLiteral("证券名称")});
    // The model has to be set before the header is configured: the resize modes and widths below
    // address sections by index, and those exist only once the model supplies its three columns.
    m_table->setModel(m_model);
    QHeaderView *h = m_table->horizontalHeader();
    h->setObjectName(QStringLiteral("strategysetting_list_hHeader"));
    h->setFixedHeight(25);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(30);
    h->setSectionResizeMode(0, QHeaderView::Interactive);
    h->setSectionResizeMode(1, QHeaderView::Interactive);
    h->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->setColumnWidth(0, 40);
    m_table->setColumnWidth(1, 50);
    DeskPanel::keepColumnWidths(m_table, QStringLiteral("THStrategySettingTasks"), m_userData);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(25);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    connect(m_table, &QTableView::clicked, this, &StrategySettingWid::slot_tableView_strategysetting_list_clicked);
}

void StrategySettingWid::initContent()
{
    initTaskTable();
    // Connected before the button is checked, because the toggle raised by setChecked is what
    // builds the first page, fills the list and labels the import and export buttons.
    connect(m_btnGroup, &QButtonGroup::idToggled, this,
            &StrategySettingWid::slot_stgytype_buttonToggled);
    m_btnGroup->button(1)->setChecked(true);
}

void StrategySettingWid::setScaleFactor(int percent)
{
    // The work is queued to the event loop and dropped if the dialog is destroyed first. Fonts are
    // scaled relative to the last applied percentage: going from 100 to 150 multiplies by 1.5, and
    // then to 120 by 0.8. m_scale is therefore read when the call runs, so that several queued
    // calls compound correctly.
    QTimer::singleShot(0, this, [this, percent] {
        DeskPanel::scaleFonts(this, double(percent) / m_scale);
        m_scale = percent;
    });
}

// Swaps the parameter page and the list to the chosen algorithm. An exclusive group reports both
// the button going off and the one going on, and only the latter is acted on.
void StrategySettingWid::slot_stgytype_buttonToggled(int id, bool ischecked)
{
    if (!ischecked)
        return;
    if (m_paramWid) {
        if (!m_paramWid->confirmSaveStgyParam()) {
            // The user chose to stay, so the old button is checked again. Blocking the group's
            // signals keeps that from entering this slot a second time and rebuilding the page
            // whose edits are pending.
            const QSignalBlocker block(m_btnGroup);
            m_btnGroup->button(m_stgyType)->setChecked(true);
            return;
        }
        // The page's record of a save dies with the page, so it is carried into m_isModified
        // before the delete. Without this, closing later could skip writing the files.
        if (m_paramWid->hasSavedParam())
            m_isModified = true;
        delete m_paramWid;
        m_paramWid = nullptr;
    }
    m_stgyType = id == 2 ? 2 : 1;
    if (m_stgyType == 1)
        m_paramWid = new StrategyParamTwapWid(m_udID, this);
    else
        m_paramWid = new StrategyParamPovWid(m_udID, this);
    m_content->addWidget(m_paramWid);
    // The remembered row belonged to the other engine's list and means nothing in the new one.
    m_lastRow = -1;
    refreshTaskList();
    m_import->setText(QStringLiteral("导入") + typeText());
    m_export->setText(QStringLiteral("导出") + typeText());
}

void StrategySettingWid::refreshTaskList()
{
    if (!m_model)
        return;
    m_model->removeRows(0, m_model->rowCount());
    for (const auto &t : engine()->GetVecStrategy()) {
        const QString key = Util::char2QStr(t.SecurityKey, sizeof t.SecurityKey);
        // The click, add and delete slots read this text back with toInt to find the task, so
        // column 0 must stay a bare number.
        QList<QStandardItem *> row{
            new QStandardItem(QString::number(t.StrategyID)),
            new QStandardItem(Util::ParseDirection(ApiType(m_apiType), t.Direction)),
            new QStandardItem(Util::char2QStr(t.SecurityCode, sizeof t.SecurityCode) + QLatin1Char(' ')
                              + (m_userData ? m_userData->vTranslate2SecurityName(key) : QString()))};
        for (QStandardItem *i : row)
            i->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow(row);
    }
}

// Shows the clicked task in the page. Other slots also call it directly, with an invalid index
// after a delete or an import, which loads -1 without asking the page about pending edits.
void StrategySettingWid::slot_tableView_strategysetting_list_clicked(const QModelIndex &index)
{
    if (!index.isValid()) {
        m_lastRow = -1;
        if (m_paramWid)
            m_paramWid->loadStgyParam(-1);
        return;
    }
    const int id = m_model->index(index.row(), 0).data().toInt();
    if (!m_paramWid) {
        m_lastRow = index.row();
        return;
    }
    // The question comes before the load, since loading another task replaces what the page holds.
    // m_lastRow moves only on a yes, so it still names the row of the shown task after a refusal.
    if (m_paramWid->confirmSaveStgyParam()) {
        m_lastRow = index.row();
        m_paramWid->loadStgyParam(id);
        return;
    }
    // On a refusal the view has already moved to the clicked row, so the highlight is put back.
    // The range check covers a list that has become shorter or has no remembered row.
    if (m_lastRow >= 0 && m_lastRow < m_model->rowCount()) {
        const QSignalBlocker block(m_table);
        m_table->setCurrentIndex(m_model->index(m_lastRow, 0));
    }
}

void StrategySettingWid::on_pushButton_strategysetting_addone_clicked()
{
    if (m_paramWid && !m_paramWid->confirmSaveStgyParam())
        return;
    QWidget *top = window();
    // The main window is looked for as the parent of the top-level window holding this widget,
    // then as that window itself. If neither is a Lanterm, no dialog is opened.
    auto *mainWindow = top ? qobject_cast<Lanterm *>(top->parentWidget()) : nullptr;
    if (!mainWindow)
        mainWindow = qobject_cast<Lanterm *>(top);
    if (!mainWindow)
        return;
    auto *dlg = new FramelessFloatDlg(m_udID, Subwin_Type::AddStrategy, Qt::Dialog | Qt::FramelessWindowHint, mainWindow);
    // Set before exec, which blocks until the dialog ends. The chosen security comes back to this
    // widget as a MyEventAddStrategy, handled in customEvent.
    if (ISubModuleDlg *content = dlg->getSubWid())
        content->setCallerWid(this);
    mainWindow->addModalDlg(dlg);
    dlg->exec();
}

void StrategySettingWid::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(MyEventAddStrategy::EventType))
        return;
    auto *add = dynamic_cast<MyEventAddStrategy *>(event);
    if (!add)
        return;
    const QString key = add->securityKey;
    // The shortest key accepted is a five-character code, an underscore and one market character,
    // seven in all. Anything shorter or without an underscore is dropped without a message.
    if (key.isEmpty() || !key.contains(QLatin1Char('_')) || key.size() < 7)
        return;
    m_isModified = true;
    const QChar ex = key.at(key.size() - 1);
    // Turns the key into a code with a market prefix: "123456_2" becomes "SZ123456". An unlisted
    // last character gives no market prefix, and a key that vIsHKConnectSecurity accepts gets an H
    // between prefix and digits.
    QString code = ex == QLatin1Char('1') ? QStringLiteral("SH") : ex == QLatin1Char('2') ? QStringLiteral("SZ")
                                                                 : ex == QLatin1Char('4') ? QStringLiteral("BJ") : QString();
    if (m_userData && m_userData->vIsHKConnectSecurity(key))
        code += QLatin1Char('H');
    code += key.section(QLatin1Char('_'), 0, 0);
    MYSTRATEGYBASEAPI::TaskEngine *e = engine();
    const int id = takeTaskNumber(m_userData, e);
    e->AddStrategy(id, Util::QStr2str(code).c_str(), "");
    e->SetStrategyDirection(id, add->direction);
    // Remembered with its algorithm, because the user may switch to the other engine before
    // closing, when discardTasksWithoutSlices looks at the task again.
    m_added.append({m_stgyType, id});
    refreshTaskList();
    int row = -1;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->index(r, 0).data().toInt() == id) {
            row = r;
            break;
        }
    // If the new number is not in the list, the index is invalid and the page is cleared. The slot
    // is called by hand because setCurrentIndex does not emit clicked.
    const QModelIndex index = row < 0 ? QModelIndex() : m_model->index(row, 0);
    m_table->setCurrentIndex(index);
    slot_tableView_strategysetting_list_clicked(index);
}

void StrategySettingWid::on_pushButton_strategysetting_deleteone_clicked()
{
    const int row = m_table->currentIndex().isValid() ? m_table->currentIndex().row() : -1;
    if (row < 0) {
        info(QStringLiteral("请在左侧表格中选择一条策略后，再点击删除策略。"));
        return;
    }
    const int id = m_model->index(row, 0).data().toInt();
    MYSTRATEGYBASEAPI::TaskEngine *e = engine();
    const int status = e->GetStrategyStatus(id);
    // Statuses 1, -4 and -5 are the ones the message calls running or paused. The status counts
    // only if the engine still has the task; a row whose task is gone can be deleted from the
    // list.
    if (e->IsStrategyExist(id) && (status == 1 || status == -4 || status == -5)) {
        info(QStringLiteral("当前") + typeText() + QStringLiteral("策略正在运行或暂停状态中，无法删除该策略。"));
        return;
    }
    const QString text = QStringLiteral("是否确认删除策略 [#%1 ").arg(id) + m_model->index(row, 2).data().toString()
                         + QLatin1Char(' ') + m_model->index(row, 1).data().toString() + QStringLiteral("] ?");
    if (!WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("删除策略"), text, this))
        return;
    m_isModified = true;
    e->DeleteStrategy(id);
    refreshTaskList();
    slot_tableView_strategysetting_list_clicked(QModelIndex());
}

void StrategySettingWid::on_pushButton_strategysetting_deleteall_clicked()
{
    if (engine()->IsAnyStrategyActive()) {
        info(QStringLiteral("存在") + typeText() + QStringLiteral("策略正在运行或暂停状态中，无法清空策略。"));
        return;
    }
    if (!WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("删除策略"), QStringLiteral("是否确认删除所有策略?"), this))
        return;
    m_isModified = true;
    engine()->DeleteAllStrategy();
    refreshTaskList();
    slot_tableView_strategysetting_list_clicked(QModelIndex());
}

// Adds to the counters and to the error text instead of resetting them, so the caller passes
// zeroed counters and valid pointers. An empty result means nothing was read: either no path was
// given, or the user has already been told why the file could not be opened.
QString StrategySettingWid::importFile(const QString &path, int *good, int *bad, std::string *errors)
{
    if (path.isEmpty())
        return QString();
    // Only a regular file is read: a FIFO picked in the dialog would block.
    QByteArray bytes;
    QString why;
    if (!readPickedFile(path, &bytes, &why)) {
        qDebug() << "Cannot open file for reading: " << why;
        info(QStringLiteral("%1策略文件无法导入（%2）：%3").arg(typeText(), why, path));
        return QString();
    }
    QTextStream in(&bytes, QIODevice::ReadOnly | QIODevice::Text);
    // The local code page of the files is GBK, whatever the system's is.
    in.setCodec(Util::GetBytesCodec(bytes) == 2 ? "UTF-8" : "GBK");
    in.setAutoDetectUnicode(true);
    const auto refused = [errors](const QString &text) {
        if (!errors->empty())
            errors->append("\n");
        errors->append(Util::QStr2str(text));
    };
    QString header;
    // A task file of the program folder imports without what its runs were.
    for (int lineNo = 0; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (lineNo == 0)
            header = line;
        // Refused before the engine reads it, as the desk's own file is: the
        // engine's text ends at a NUL, and a field missing shifts the ones
        // after it.
        const QString unread = line.contains(QChar(0)) ? Util::NulLineText()
                               : lineNo > 0            ? taskLineColumnsFault(line, header, m_stgyType)
                                                       : QString();
        if (!unread.isEmpty()) {
            ++*bad;
            // Reported line numbers start at 1, so the line right after the header is shown as 2.
            refused(QStringLiteral("[行#%1导入失败] ").arg(lineNo + 1) + unread);
            continue;
        }
        std::string refusal;
        engine()->ImportStrategyLine(lineNo, Util::QStr2str(takeTaskRunState(line, m_stgyType, QDate(), nullptr)),
                                     good, bad, &refusal);
        if (!refusal.empty())
            refused(taskLineFieldsCut(Util::Str2QStr(refusal), line));
    }
    // A task of the day imported again knows what its orders did.
    restoreTasksOfTheDay(m_userData, engine());
    return QStringLiteral("手动导入") + typeText() + QStringLiteral("策略文件。成功%1条，失败%2条。").arg(*good).arg(*bad);
}

void StrategySettingWid::on_pushButton_strategysetting_import_clicked()
{
    // Only the engine of the chosen algorithm is asked, so a running POV task does not block a
    // TWAP import.
    if (engine()->IsAnyStrategyActive()) {
        info(QStringLiteral("存在") + typeText() + QStringLiteral("策略正在运行或暂停状态中，无法导入策略。"));
        return;
    }
    WindowManager *wm = WindowManager::instance();
    const QString path = wm->msgBoxSeam()->getOpenFileName(this, QStringLiteral("请选择") + typeText() + QStringLiteral("策略文件"),
                                                              QCoreApplication::applicationDirPath(),
                                                              QStringLiteral("CSV Files(*.csv)"));
    int good = 0;
    int bad = 0;
    std::string errors;
    const QString summary = importFile(path, &good, &bad, &errors);
    // Covers both a cancelled file dialog and an unreadable file, so no second message appears.
    if (summary.isEmpty())
        return;
    wm->popupMsgBoxInfo(summary, this, Util::Str2QStr(errors));
    wm->LogStgy(summary, Util::TransStgyType2LogType(StrategyType(m_stgyType)), LogLevel::info);
    // With no line accepted, the list, the shown task and the modified flag stay as they were.
    if (good > 0) {
        m_isModified = true;
        refreshTaskList();
        slot_tableView_strategysetting_list_clicked(QModelIndex());
    }
}

void StrategySettingWid::on_pushButton_strategysetting_export_clicked()
{
    WindowManager *wm = WindowManager::instance();
    // The suggested name carries the time of day, for instance paceEngine090507.csv at 09:05:07,
    // so exports made in different seconds of a day get different names.
    const QString name = (m_stgyType == 2 ? QStringLiteral("quotaEngine") : QStringLiteral("paceEngine"))
                         + LanClock::now().toString(QStringLiteral("hhmmss")) + QStringLiteral(".csv");
    const QString path = wm->msgBoxSeam()->getSaveFileName(this, QStringLiteral("导出") + typeText() + QStringLiteral("到策略文件"),
                                                              QCoreApplication::applicationDirPath() + QLatin1Char('/') + name,
                                                              QStringLiteral("CSV Files (*.csv)"), nullptr);
    if (path.isEmpty())
        return;
    QString error;
    // Without user data the export is reported as failed too, with an empty detail text.
    if (!m_userData || !m_userData->writeStgyToFile(StrategyType(m_stgyType), path, &error)) {
        wm->popupMsgBoxInfo(this, QStringLiteral("导出数据失败"),
                            QStringLiteral("导出失败，文件未能保存到%1！").arg(QDir::toNativeSeparators(path)), error,
                            QMessageBox::Warning);
        return;
    }
    wm->popupMsgBoxInfo(this, QStringLiteral("导出数据成功"),
                        QStringLiteral("导出成功，文件已保存在%1！").arg(QDir::toNativeSeparators(path)), QString(),
                        QMessageBox::Information, QStringLiteral("确定"));
}

void StrategySettingWid::on_pushButton_strategysetting_save_clicked()
{
    if (!m_table->currentIndex().isValid()) {
        info(QStringLiteral("请在左侧表格中选择一条策略后，再点击保存策略。"));
        return;
    }
    // The result is not needed here: a successful save is picked up through hasSavedParam when the
    // page is replaced or the dialog closes.
    if (m_paramWid)
        m_paramWid->saveStgyParam();
}

// Goes through both engines by the algorithm recorded with each task, not by the one on display. A
// task is deleted only if it still exists, has status 0 and has no slices, so one that was started
// or filled in is kept.
void StrategySettingWid::discardTasksWithoutSlices()
{
    for (const QPair<int, int> &added : qAsConst(m_added)) {
        MYSTRATEGYBASEAPI::TaskEngine *e = added.first == 2 ? m_povApi.get() : m_twapApi.get();
        if (e && e->IsStrategyExist(added.second) && e->GetStrategyStatus(added.second) == 0
            && e->GetStrategySlices(added.second).empty())
            e->DeleteStrategy(added.second);
    }
    m_added.clear();
}

// The order matters. A refusal must return before anything is deleted, the page's save has to be
// counted before the flag is tested, and empty tasks must be gone before the files are written.
bool StrategySettingWid::judgeCanClose()
{
    if (m_paramWid && !m_paramWid->confirmSaveStgyParam())
        return false;
    if (m_paramWid && m_paramWid->hasSavedParam())
        m_isModified = true;
    discardTasksWithoutSlices();
    if (!m_isModified)
        return true;
    qDebug() << "write strategy to csv file(both twap and pov)";
    if (m_userData) {
        for (int type : {1, 2}) {
            QString error;
            // A failed write is only logged, and only if it comes with a text. It does not stop
            // the other file from being written or the dialog from closing.
            if (!m_userData->saveStgyTaskFile(StrategyType(type), &error) && !error.isEmpty())
                WindowManager::instance()->LogStgy(error, Util::TransStgyType2LogType(StrategyType(type)), LogLevel::warn);
        }
    }
    return true;
}

void StrategySettingWid::on_pushButton_strategysetting_close_clicked()
{
    if (judgeCanClose())
        emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space
