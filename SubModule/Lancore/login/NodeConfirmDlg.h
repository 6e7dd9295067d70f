#pragma once
// Asks which of several live trading nodes a login uses: one ticked box per
// node, at least one must stay ticked.
#include "common/LancoreExport.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class Ui_NodeConfirmDlg;

namespace LOZ_SC_Space {

class LANCORE_EXPORT NodeConfirmDlg : public QDialog
{
    Q_OBJECT
public:
    explicit NodeConfirmDlg(QWidget *parent = nullptr);
    ~NodeConfirmDlg() override;

    // Node id -> the text of its box; boxes in ascending node-id order, ticked.
    void setCandidateNodes(const QMap<QString, QString> &nodes);
    // Node ids of the ticked boxes, in box order.
    QStringList getSelectedNodeIDs() const;
    bool isDisableConfirmChecked() const;

    static constexpr const char *kNodeIDProperty = "propertyNodeID";

private slots:
    void on_pushButton_NodeConfirm_OK_clicked();

private:
    Ui_NodeConfirmDlg *ui;
    QList<QCheckBox *> _candidates;
};

} // namespace LOZ_SC_Space
