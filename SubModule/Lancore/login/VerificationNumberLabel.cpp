/*
 * Holds a four-digit code, paints it as coloured digits among random dots and hands it out as text
 * for comparison. drawNewCode() sets the digits and their colours together; it is reached from the
 * slot, from a mouse press through that slot, or from the first paint. Any other paint only reads
 * that state, so the code stays the same while the dots move.
 */
#include "login/VerificationNumberLabel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// The code stands between the user and repeated scripted logins; it is drawn
// from the securely seeded generator, not from a clock-seeded one.
int draw(int bound)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(bound)));
}

} // namespace

VerificationNumberLabel::VerificationNumberLabel(QWidget *parent)
    : QLabel(parent), noice_point_number(static_cast<int>(width() * 1.5))
{
}

VerificationNumberLabel::~VerificationNumberLabel() = default;

QString VerificationNumberLabel::getVerificationCode() const
{
    QString code;
    code.reserve(letter_number);
    for (int i = 0; i < letter_number; ++i) {
        const QChar c = verificationCode[i];
        code.append(c > QLatin1Char('a') ? c.toUpper() : c);
    }
    return code;
}

void VerificationNumberLabel::drawNewCode()
{
    for (int i = 0; i < letter_number; ++i)
        verificationCode[i] = QChar('0' + draw(10));
    for (int i = 0; i < letter_number; ++i) {
        // Digit channels run from 0 to 149 and dot channels from 50 to 249, so the dots tend to be
        // lighter than the digits they cover.
        colorArray[i] = QColor(draw(150), draw(150), draw(150), 255);
        noiseColorArray[i] = QColor(50 + draw(200), 50 + draw(200), 50 + draw(200), 255);
    }
}

void VerificationNumberLabel::slot_reflushVerification()
{
    // Drawn now, not at the next paint: a label not on screen still holds
    // a new code at once.
    drawNewCode();
    // repaint() runs paintEvent() before it returns, so the flag has to be down first, or that
    // paint would replace the code just drawn.
    isRegenerate = false;
    repaint();
}

void VerificationNumberLabel::mousePressEvent(QMouseEvent *)
{
    slot_reflushVerification();
}

void VerificationNumberLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);

    if (isRegenerate) {
        drawNewCode();
        isRegenerate = false;
    }

    QFont font(QStringLiteral("楷体"));
    font.setPointSize(15);
    font.setWeight(75);
    font.setItalic(false);
    painter.setFont(font);
    const QRect digit = QFontMetrics(font).boundingRect(QStringLiteral("8"));
    const int w = digit.width();
    const int h = digit.height();

    // Centres four digits with three gaps of 5 pixels. At a width of 70 and digits 10 wide, x
    // starts at (70 - 40 - 15) / 2 = 7 and the digits stand at 7, 22, 37 and 52.
    int x = (width() - 4 * w - 15) / 2;
    for (int i = 0; i < letter_number; ++i) {
        painter.setPen(colorArray[i]);
        painter.drawText(QRect(x, (height() - h) / 2, w, h), Qt::AlignCenter, QString(verificationCode[i]));
        x += w + 5;
    }

    for (int j = 0; j < noice_point_number; ++j) {
        painter.setPen(noiseColorArray[j % 4]);
        painter.drawPoint(draw(qMax(1, width())), draw(qMax(1, height())));
    }
    isRegenerate = false;
}
