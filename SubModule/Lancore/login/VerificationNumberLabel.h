#pragma once
// A random four-digit code drawn in coloured digits over noise dots; the
// login compares what the user typed with getVerificationCode().
#include "common/LancoreExport.h"

#include <QChar>
#include <QColor>
#include <QLabel>

#include <array>

class LANCORE_EXPORT VerificationNumberLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VerificationNumberLabel(QWidget *parent = nullptr);
    ~VerificationNumberLabel() override;

    // The code shown; four null characters before the first paint.
    QString getVerificationCode() const;

public slots:
    // Draws a new code at once.
    void slot_reflushVerification();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int letter_number = 4;
    void drawNewCode();

    int noice_point_number;
    std::array<QChar, letter_number> verificationCode{};
    std::array<QColor, letter_number> colorArray;
    std::array<QColor, letter_number> noiseColorArray;
    bool isRegenerate = true;
};
