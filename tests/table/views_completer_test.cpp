#include "table/FieldTip.h"
#include "table/MyCompleterEdit.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QDialog>
#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace LOZ_SC_Space;

namespace {

// Three securities the way the account store lists them.
struct Completer
{
    MyCompleterEdit edit;
    QSignalSpy done{&edit, &MyCompleterEdit::signalTextComplete};

    Completer()
    {
        edit.updateModel({QStringLiteral("600000 浦发银行 上海"), QStringLiteral("600036 招商银行 上海"),
                          QStringLiteral("000001 平安银行 深圳")},
                         {QStringLiteral("600000|浦发银行|PFYH"), QStringLiteral("600036|招商银行|ZSYH"),
                          QStringLiteral("000001|平安银行|PAYH")},
                         {QStringLiteral("600000_1"), QStringLiteral("600036_1"), QStringLiteral("000001_2")},
                         QStringLiteral("600000 浦发银行 上海"));
        edit.resize(200, 24);
        edit.show();
        edit.setFocus();
    }
    QTableView *popup() const { return edit.getPopupView(); }
    int current() const { return popup()->currentIndex().row(); }
    int rows() const { return popup()->model()->rowCount(); }
    QString lastKey() const { return done.isEmpty() ? QString() : done.last().at(0).toString(); }
};

} // namespace

TEST(Completer, CandidateModelAnswersItsRoles)
{
    MyCompleterTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource({"a x", "b y"}, {"A", "B"}, {"a_1"}); // a short key list answers nothing for row 1
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("a x"));
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("B"));
    EXPECT_EQ(model.index(0, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("a_1"));
    EXPECT_FALSE(model.index(1, 0).data(Qt::UserRole + 1).isValid());
    EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("a x"));
}

TEST(Completer, TypingFiltersAndArrowKeysWrap)
{
    Completer c;
    EXPECT_FALSE(c.edit.isListDisplayed());
    QTest::keyClick(&c.edit, Qt::Key_6);
    ASSERT_TRUE(c.edit.isListDisplayed());
    EXPECT_EQ(c.rows(), 2);
    EXPECT_EQ(c.current(), 0);
    EXPECT_EQ(c.popup()->pos(), c.edit.mapToGlobal(QPoint(0, c.edit.height())) + QPoint(0, 1));

    QTest::keyClick(&c.edit, Qt::Key_Down);
    EXPECT_EQ(c.current(), 1);
    QTest::keyClick(&c.edit, Qt::Key_Down);
    EXPECT_EQ(c.current(), 0); // wraps from the last row to the first
    QTest::keyClick(&c.edit, Qt::Key_Up);
    EXPECT_EQ(c.current(), 1); // and from the first to the last
    EXPECT_TRUE(c.edit.isListDisplayed());
    EXPECT_EQ(c.done.count(), 0);
}

// In a form that scrolls (a desk's panel, the main window's area), the
// arrows the open list uses to move its selection do nothing else: the form
// does not scroll a step, so the edit and its list stay under the pointer.
TEST(Completer, ArrowKeysTheOpenListUsesScrollNothingAroundIt)
{
    QScrollArea form;
    form.resize(300, 120);
    auto *content = new QWidget;
    content->setFixedSize(280, 600);
    auto *edit = new MyCompleterEdit(content);
    edit->setGeometry(10, 10, 200, 24);
    edit->updateModel({QStringLiteral("600000 浦发银行 上海"), QStringLiteral("600036 招商银行 上海")},
                      {QStringLiteral("600000|浦发银行|PFYH"), QStringLiteral("600036|招商银行|ZSYH")},
                      {QStringLiteral("600000_1"), QStringLiteral("600036_1")}, QStringLiteral("600000 浦发银行 上海"));
    form.setWidget(content);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    ASSERT_GT(form.verticalScrollBar()->maximum(), 0) << "the form has room to scroll";
    QTest::keyClick(edit, Qt::Key_6);
    ASSERT_TRUE(edit->isListDisplayed());
    const struct { Qt::Key key; int row; } presses[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 0}, {Qt::Key_Up, 1}};
    for (const auto &p : presses) {
        QTest::keyClick(edit, p.key);
        EXPECT_EQ(edit->getPopupView()->currentIndex().row(), p.row);
        EXPECT_EQ(form.verticalScrollBar()->value(), 0) << "the form scrolled on a key the list used";
    }
    EXPECT_TRUE(edit->isListDisplayed());
}

TEST(Completer, ReturnPicksTheCurrentRow)
{
    const struct { const char *typed; int downs; const char *text; const char *key; } cases[] = {
        {"6", 0, "600000", "600000_1"},
        {"6", 1, "600036", "600036_1"},
        {"zs", 0, "600036", "600036_1"},  // lower-case initials are upper-cased before the search
        {"平安", 0, "000001", "000001_2"}, // part of the name
    };
    for (const auto &k : cases) {
        Completer c;
        c.edit.insert(QString::fromUtf8(k.typed)); // typed text, also outside ASCII
        for (int i = 0; i < k.downs; ++i)
            QTest::keyClick(&c.edit, Qt::Key_Down);
        QTest::keyClick(&c.edit, Qt::Key_Return);
        EXPECT_EQ(c.edit.text(), QString::fromLatin1(k.text)) << k.typed;
        ASSERT_EQ(c.done.count(), 1) << k.typed;
        EXPECT_EQ(c.lastKey(), QString::fromLatin1(k.key)) << k.typed;
        EXPECT_FALSE(c.edit.isListDisplayed()) << k.typed;
    }
}

TEST(Completer, BlankTextOrNoCandidatePicksNothing)
{
    Completer c;
    QTest::keyClicks(&c.edit, QStringLiteral("60"));
    c.edit.clear();
    EXPECT_FALSE(c.edit.isListDisplayed());
    EXPECT_EQ(c.rows(), 3); // the filter is reset to every candidate
    QTest::keyClick(&c.edit, Qt::Key_Return);
    QTest::keyClick(&c.edit, Qt::Key_Enter);
    EXPECT_EQ(c.done.count(), 0);
    EXPECT_TRUE(c.edit.text().isEmpty());

    QTest::keyClicks(&c.edit, QStringLiteral("   "));
    QTest::keyClick(&c.edit, Qt::Key_Return);
    EXPECT_EQ(c.done.count(), 0);

    c.edit.clear();
    QTest::keyClicks(&c.edit, QStringLiteral("999"));
    EXPECT_EQ(c.rows(), 0);
    QTest::keyClick(&c.edit, Qt::Key_Return);
    EXPECT_EQ(c.done.count(), 0);
    EXPECT_EQ(c.edit.text(), QStringLiteral("999"));
}

TEST(Completer, ClickPicksLikeReturnAndOtherKeysHideTheList)
{
    Completer c;
    QTest::keyClick(&c.edit, Qt::Key_0);
    ASSERT_EQ(c.rows(), 3);
    emit c.popup()->clicked(c.popup()->model()->index(2, 0));
    EXPECT_EQ(c.edit.text(), QStringLiteral("000001"));
    EXPECT_EQ(c.lastKey(), QStringLiteral("000001_2"));
    EXPECT_FALSE(c.edit.isListDisplayed());

    QTest::keyClick(&c.edit, Qt::Key_Backspace); // "00000": shown again by the text change
    EXPECT_TRUE(c.edit.isListDisplayed());
    QTest::keyClick(&c.edit, Qt::Key_Escape);
    EXPECT_FALSE(c.edit.isListDisplayed());
    QTest::keyClick(&c.edit, Qt::Key_Up); // hidden list: Up just keeps it hidden
    EXPECT_FALSE(c.edit.isListDisplayed());
    c.edit.SelectNextItem(); // ignored while hidden
    EXPECT_EQ(c.done.count(), 1);
}

TEST(Completer, PopupAboveTheEdit)
{
    Completer c;
    c.edit.setShowBelow(false);
    EXPECT_FALSE(c.edit.getIsShowBelow());
    QTest::keyClick(&c.edit, Qt::Key_6);
    ASSERT_TRUE(c.edit.isListDisplayed());
    const QPoint p = c.edit.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(c.popup()->pos(), QPoint(p.x(), p.y() - c.popup()->height() - 1));
}

// The list is as tall as its rows; opened above the box, it and the tip of
// an unknown code keep everything below the box free for the pointer (both
// are windows without a frame, placed by their top left corner).
TEST(Completer, AListAboveTheBoxAndItsUnknownCodeTipLeaveWhatLiesBelowFree)
{
    Completer c;
    c.edit.setShowBelow(false);
    c.edit.move(100, 400);  // room above it on the screen
    QCoreApplication::processEvents();
    const QRect box(c.edit.mapToGlobal(QPoint(0, 0)), c.edit.size());
    ASSERT_GT(box.top(), 300);
    for (const auto &typed : {std::make_pair("6", 2), std::make_pair("0", 3), std::make_pair("600036", 1)}) {
        c.edit.clear();
        QTest::keyClicks(&c.edit, QLatin1String(typed.first));
        ASSERT_TRUE(c.edit.isListDisplayed()) << typed.first;
        ASSERT_EQ(c.rows(), typed.second) << typed.first;
        EXPECT_EQ(c.popup()->height(),
                  typed.second * c.popup()->verticalHeader()->defaultSectionSize() + 2 * c.popup()->frameWidth())
            << typed.first;
        EXPECT_LT(c.popup()->pos().y() + c.popup()->height(), box.top()) << typed.first;
    }
    c.edit.clear();
    QTest::keyClicks(&c.edit, QStringLiteral("999"));
    ASSERT_TRUE(c.edit.isCodeUnknown());
    const QWidget *tip = nullptr;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_TRUE(tip) << "the box says the code is unknown";
    EXPECT_LT(tip->pos().y() + tip->height(), box.top());
    QToolTip::hideText();
}

// A code box in a dialog with a default button, as the desks' dialogs have.
struct CompleterInDialog
{
    QDialog dialog;
    MyCompleterEdit *edit = new MyCompleterEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton *other = new QPushButton(QStringLiteral("other"), &dialog);
    QSignalSpy okClicks{ok, &QPushButton::clicked};
    QSignalSpy unknown{edit, &MyCompleterEdit::signalCodeUnknown};
    QSignalSpy done{edit, &MyCompleterEdit::signalTextComplete};

    CompleterInDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(other);
        ok->setDefault(true);
        edit->updateModel({QStringLiteral("600000 浦发银行 上海"), QStringLiteral("000334 示例股份 深圳")},
                          {QStringLiteral("600000|浦发银行|PFYH"), QStringLiteral("000334|示例股份|SLGF")},
                          {QStringLiteral("600000_1"), QStringLiteral("000334_2")}, QStringLiteral("600000 浦发银行 上海"));
        dialog.show();
        dialog.activateWindow();
        edit->setFocus();
    }
};

TEST(Completer, ACodeThatMatchesNothingShowsNoListAndTheBoxSaysSo)
{
    CompleterInDialog d;
    QTest::keyClicks(d.edit, QStringLiteral("000334"));
    ASSERT_TRUE(d.edit->isListDisplayed());
    EXPECT_FALSE(d.edit->isCodeUnknown());
    QTest::keyClick(d.edit, Qt::Key_Return);
    ASSERT_EQ(d.done.count(), 1);
    EXPECT_EQ(d.okClicks.count(), 0); // the pick answers the key, not the default button

    // Typed over the picked code: no empty list anywhere, the box is marked.
    d.edit->selectAll();
    QTest::keyClicks(d.edit, QStringLiteral("999999"));
    EXPECT_FALSE(d.edit->isListDisplayed());
    EXPECT_FALSE(d.edit->getPopupView()->isVisible());
    EXPECT_TRUE(d.edit->isCodeUnknown());
    EXPECT_EQ(d.edit->toolTip(), QStringLiteral("找不到该代码！"));
    EXPECT_NE(d.edit->palette().color(QPalette::Text), d.dialog.palette().color(QPalette::Text));

    // Enter says it again, picks nothing and does not press the default button.
    QTest::keyClick(d.edit, Qt::Key_Return);
    EXPECT_EQ(d.done.count(), 1);
    ASSERT_EQ(d.unknown.count(), 1);
    EXPECT_EQ(d.unknown.last().at(0).toString(), QStringLiteral("999999"));
    EXPECT_EQ(d.okClicks.count(), 0);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("找不到该代码！"));
    // The note lies over the fields below the box: a click there is theirs.
    const QWidget *tip = shownFieldTip();
    ASSERT_TRUE(tip && tip->windowHandle());
    EXPECT_TRUE(tip->windowHandle()->flags() & Qt::WindowTransparentForInput);

    // A matching or blank text takes the mark away again.
    for (const QString &text : {QStringLiteral("6"), QString()}) {
        d.edit->setText(text);
        EXPECT_FALSE(d.edit->isCodeUnknown()) << text.toStdString();
        EXPECT_TRUE(d.edit->toolTip().isEmpty());
        EXPECT_EQ(d.edit->palette().color(QPalette::Text), d.dialog.palette().color(QPalette::Text));
        d.edit->setText(QStringLiteral("999"));
        EXPECT_TRUE(d.edit->isCodeUnknown());
    }
}

TEST(Completer, EscapeAndAClickElsewhereCloseOnlyTheList)
{
    CompleterInDialog d;
    QTest::keyClick(d.edit, Qt::Key_6);
    ASSERT_TRUE(d.edit->isListDisplayed());
    QTest::keyClick(d.edit, Qt::Key_Escape);
    EXPECT_FALSE(d.edit->isListDisplayed());
    EXPECT_TRUE(d.dialog.isVisible()); // the dialog stays

    // A click on the list keeps it; one on a widget that takes no focus
    // closes it all the same.
    QTest::keyClick(d.edit, Qt::Key_0);
    ASSERT_TRUE(d.edit->isListDisplayed());
    QTest::mouseClick(d.edit->getPopupView()->viewport(), Qt::LeftButton, {}, QPoint(1, 200));
    EXPECT_TRUE(d.edit->isListDisplayed());
    d.other->setFocusPolicy(Qt::NoFocus);
    QTest::mouseClick(d.other, Qt::LeftButton);
    EXPECT_FALSE(d.edit->isListDisplayed());
    EXPECT_EQ(d.done.count(), 0);

    // With no list open Escape is the dialog's again.
    QTest::keyClick(d.edit, Qt::Key_Escape);
    EXPECT_FALSE(d.dialog.isVisible());
}
