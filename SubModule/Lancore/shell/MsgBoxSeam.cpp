#include "shell/MsgBoxSeam.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace LOZ_SC_Space {

MsgBoxSeam::~MsgBoxSeam() = default;

namespace {

QLabel *textLabel(QMessageBox *box)
{
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

// Markup keeps the lines the program broke with '\n' too.
void setBoxText(QMessageBox *box, const QString &text, MsgBoxText shown)
{
    if (shown == MsgBoxText::Markup) {
        box->setTextFormat(Qt::RichText);
        box->setText(QString(text).replace(QLatin1Char('\n'), QLatin1String("<br>")));
        return;
    }
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    QLabel *label = textLabel(box);
    if (shown != MsgBoxText::LargePlain || !label)
        return;
    // The size the login's text had as markup (<font size='4'>).
    QFont font = label->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    else
        font.setPixelSize(qRound(font.pixelSize() * 1.2));
    label->setFont(font);
}

} // namespace

void QtMsgBoxSeam::keepLinesWhole(QMessageBox *box)
{
    QLabel *label = textLabel(box);
    if (!label || label->textFormat() != Qt::PlainText || !label->wordWrap() || !box->layout())
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line) + 1);
    const int more = widest - label->contentsRect().width();
    if (more <= 0)
        return;
    // As wide as a box grows for a text it must wrap: 1000 px, and 480 px
    // narrower than a screen wider than 1024.
    const QScreen *screen = box->screen();
    const int available = screen ? screen->availableGeometry().width() : box->width();
    const int most = available > 1024 ? std::min(1000, available - 480) : available;
    const int width = std::max(box->width(), std::min(box->width() + more, most));
    QLayout *layout = box->layout();
    box->setFixedSize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : box->height());
}

QMessageBox *QtMsgBoxSeam::buildInfoBox(QWidget *parent, const QString &title, const QString &text,
                                        const QString &detailedText, QMessageBox::Icon icon,
                                        const QString &okText, MsgBoxText shown)
{
    auto *box = new QMessageBox(parent);
    box->setIcon(icon);
    box->setWindowTitle(title);
    setBoxText(box, text, shown);
    if (!detailedText.isEmpty())
        box->setDetailedText(detailedText);
    box->setParent(parent);
    box->setWindowFlags(Qt::Dialog);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPushButton *ok = box->addButton(QMessageBox::Ok);
    ok->setText(okText);
    ok->setShortcut(QKeySequence(QStringLiteral("y")));
    return box;
}

QMessageBox *QtMsgBoxSeam::buildConfirmBox(const QString &title, const QString &text,
                                           const MsgBoxButtons &buttons, QWidget *parent, MsgBoxText shown)
{
    auto *box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(title);
    setBoxText(box, text, shown);
    box->setParent(parent);
    box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QMessageBox::StandardButtons all = QMessageBox::NoButton;
    for (const auto &b : buttons)
        all |= b.first;
    box->setStandardButtons(all);
    for (const auto &b : buttons) {
        if (QAbstractButton *btn = box->button(b.first)) {
            btn->setText(b.second.first);
            btn->setShortcut(QKeySequence(b.second.second));
        }
    }
    return box;
}

bool QtMsgBoxSeam::centredPosition(QSize boxSize, QPoint parentGlobal, QSize parentSize,
                                   const QRect &available, QPoint *pos)
{
    const QPoint p = parentGlobal + QPoint(parentSize.width() / 2 - boxSize.width() / 2,
                                           parentSize.height() / 2 - boxSize.height() / 2);
    if (!available.contains(QRect(p, QSize(boxSize.width(), boxSize.height() + 30))))
        return false;
    if (pos)
        *pos = p;
    return true;
}

void QtMsgBoxSeam::centreLater(QMessageBox *box, QWidget *parent)
{
    if (!parent)
        return;
    QPointer<QMessageBox> guardBox(box);
    QPointer<QWidget> guardParent(parent);
    QTimer::singleShot(0, box, [guardBox, guardParent]() {
        if (!guardBox || !guardParent)
            return;
        const QSize ps = guardParent->size();
        const QSize bs = guardBox->size();
        const QPoint topLeft = guardParent->mapToGlobal(
            QPoint(ps.width() / 2 - bs.width() / 2, ps.height() / 2 - bs.height() / 2));
        QScreen *screen = QGuiApplication::screenAt(topLeft);
        if (!screen)
            return;
        QPoint pos;
        if (centredPosition(bs, guardParent->mapToGlobal(QPoint(0, 0)), ps, screen->availableGeometry(), &pos))
            guardBox->move(pos);
    });
}

void QtMsgBoxSeam::showInfo(QWidget *parent, const QString &title, const QString &text,
                            const QString &detailedText, QMessageBox::Icon icon, const QString &okText,
                            MsgBoxText shown)
{
    QMessageBox *box = buildInfoBox(parent, title, text, detailedText, icon, okText, shown);
    box->show();
    if (!detailedText.isEmpty()) {
        // Open with the details expanded.
        for (QAbstractButton *b : box->buttons()) {
            if (box->buttonRole(b) == QMessageBox::ActionRole) {
                b->click();
                break;
            }
        }
    }
    keepLinesWhole(box);
    centreLater(box, parent);
    box->exec();
    delete box;
}

int QtMsgBoxSeam::showCustomConfirm(const QString &title, const QString &text,
                                    const MsgBoxButtons &buttons, QWidget *parent, MsgBoxText shown)
{
    QMessageBox *box = buildConfirmBox(title, text, buttons, parent, shown);
    box->show();
    keepLinesWhole(box);
    centreLater(box, parent);
    const int result = box->exec();
    delete box;
    return result;
}

QString QtMsgBoxSeam::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString MsgBoxSeam::getOpenFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

QString QtMsgBoxSeam::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

} // namespace LOZ_SC_Space
