#pragma once
#include "common/LancoreExport.h"

#include <QMessageBox>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class QWidget;

namespace LOZ_SC_Space {

using MsgBoxButtons = QVector<QPair<QMessageBox::StandardButton, QPair<QString, QString>>>;

// How a box shows its text. Plain: as written, whatever it holds. Markup:
// as markup, for a text the program wrote so, every piece it quotes
// escaped; only its writer knows that, so it says so. LargePlain: as
// written, in the login's larger size.
enum class MsgBoxText { Plain, Markup, LargePlain };

// Every modal question the shell asks goes through this seam, so that a
// headless run (tests, scripted checks) can answer without a dialog.
class LANCORE_EXPORT MsgBoxSeam
{
public:
    virtual ~MsgBoxSeam();

    // okText is the text of the box's one button.
    virtual void showInfo(QWidget *parent, const QString &title, const QString &text,
                          const QString &detailedText, QMessageBox::Icon icon, const QString &okText,
                          MsgBoxText shown) = 0;
    // Returns the standard button code of the button chosen.
    virtual int showCustomConfirm(const QString &title, const QString &text,
                                  const MsgBoxButtons &buttons, QWidget *parent, MsgBoxText shown) = 0;
    // Returns the chosen file, empty when cancelled.
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter, QString *selectedFilter) = 0;
    // Returns the file chosen to open, empty when cancelled; a seam that
    // does not answer it cancels.
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter);
};

// The real boxes.
class LANCORE_EXPORT QtMsgBoxSeam : public MsgBoxSeam
{
public:
    void showInfo(QWidget *parent, const QString &title, const QString &text,
                  const QString &detailedText, QMessageBox::Icon icon, const QString &okText,
                  MsgBoxText shown) override;
    int showCustomConfirm(const QString &title, const QString &text,
                          const MsgBoxButtons &buttons, QWidget *parent, MsgBoxText shown) override;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter, QString *selectedFilter) override;
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override;

    // The information box, built but not shown; the caller owns it.
    static QMessageBox *buildInfoBox(QWidget *parent, const QString &title, const QString &text,
                                     const QString &detailedText, QMessageBox::Icon icon,
                                     const QString &okText = QStringLiteral("确 定"),
                                     MsgBoxText shown = MsgBoxText::Plain);
    // Widens a shown box of plain text so that each of its lines stays one
    // line, as far as the screen has room; the box wraps them at half its
    // usual width otherwise.
    static void keepLinesWhole(QMessageBox *box);
    static QMessageBox *buildConfirmBox(const QString &title, const QString &text,
                                        const MsgBoxButtons &buttons, QWidget *parent,
                                        MsgBoxText shown = MsgBoxText::Plain);
    // Where a box of boxSize goes when centred on a parent whose top-left
    // corner is parentGlobal; false when the box (30 px taller for its frame)
    // would leave the available screen area and must stay where Qt put it.
    static bool centredPosition(QSize boxSize, QPoint parentGlobal, QSize parentSize,
                                const QRect &available, QPoint *pos);

private:
    static void centreLater(QMessageBox *box, QWidget *parent);
};

} // namespace LOZ_SC_Space
