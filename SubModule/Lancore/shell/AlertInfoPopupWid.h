#pragma once
// The important notices, shown in a floating dialog of kind 42.
#include "common/LancoreExport.h"
#include "shell/AlertInfoField.h"
#include "shell/ISubModuleDlg.h"

#include <QVector>

class Ui_AlertInfoPopupWid;

namespace LOZ_SC_Space {

class LANCORE_EXPORT AlertInfoPopupWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    explicit AlertInfoPopupWid(QWidget *parent = nullptr);
    ~AlertInfoPopupWid() override;

    // The notices as one HTML text: number, title and time escaped, the
    // content as the broker wrote it.
    static QString buildHtml(const QVector<AlertInfoField> &alerts);

private:
    Ui_AlertInfoPopupWid *ui;
};

} // namespace LOZ_SC_Space
