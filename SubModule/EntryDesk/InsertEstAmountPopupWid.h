#pragma once
// The small tool-tip window under the volume box that shows the estimated
// order amount and hides itself after a while.
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace LOZ_SC_Space {

class InsertEstAmountPopupWid : public QWidget
{
    Q_OBJECT
public:
    explicit InsertEstAmountPopupWid(QWidget *parent = nullptr);
    ~InsertEstAmountPopupWid() override;

    // Sets the text and (re)starts the hide timer; does not show the popup.
    void setTipTextAutoHide(QString text, int msec);

    QString tipText() const;
    QTimer *hideTimer() const { return timerAutoHide; }

signals:
    void signal_pushButton_setting_clicked();

public slots:
    void on_pushButton_ieap_setting_clicked();
    void slot_timerAutoHide_timeout();

protected:
    // A click on the tip, away from its settings button, is meant for what
    // the tip covers: the tip steps aside and the click goes there.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *label_ieap_tooltip = nullptr;
    QPushButton *pushButton_ieap_setting = nullptr;
    QTimer *timerAutoHide = nullptr;
};

} // namespace LOZ_SC_Space
