#include "shell/AlertInfoPopupWid.h"

#include "common/LanClock.h"
#include "shell/WebLink.h"
#include "shell/WindowManager.h"
#include "ui_AlertInfoPopupWid.h"

#include <QUrl>

namespace LOZ_SC_Space {

AlertInfoPopupWid::AlertInfoPopupWid(QWidget *parent) : ISubModuleDlg(parent), ui(new Ui_AlertInfoPopupWid)
{
    ui->setupUi(this);
    WindowManager *wm = WindowManager::instance();
    wm->AlertInfoLastDate = LanClock::now().date().toString(QStringLiteral("yyyyMMdd"));
    ui->checkBox_alertinfo_today->setChecked(wm->bAlertInfoDisplayOnlyOnce);

    // The notices come from a downloaded file: the browser follows no link
    // itself, and only web links are handed to the system browser.
    ui->textBrowser_alertinfo->setOpenLinks(false);
    ui->textBrowser_alertinfo->setOpenExternalLinks(false);
    connect(ui->textBrowser_alertinfo, &QTextBrowser::anchorClicked, this,
            [](const QUrl &url) { openWebLink(url.toString()); });
    ui->textBrowser_alertinfo->setText(buildHtml(wm->vecAlertInfo));

    connect(ui->checkBox_alertinfo_today, &QCheckBox::toggled, this,
            [](bool checked) { WindowManager::instance()->bAlertInfoDisplayOnlyOnce = checked; });
    connect(ui->pushButton_alertinfo_ok, &QPushButton::clicked, this, [this]() { emit signal_pushbutton_ok(); });
}

AlertInfoPopupWid::~AlertInfoPopupWid()
{
    delete ui;
}

QString AlertInfoPopupWid::buildHtml(const QVector<AlertInfoField> &alerts)
{
    QString html;
    for (int i = 0; i < alerts.size(); ++i) {
        const AlertInfoField &a = alerts.at(i);
        html += QStringLiteral("<br/><b>") + QString::number(i + 1) + QStringLiteral(". ") + a.Title.toHtmlEscaped()
                + QStringLiteral("</b><br/>") + QLatin1Char('(') + a.UpdateTime.toHtmlEscaped()
                + QStringLiteral(")<br/>") + a.Content + QStringLiteral("<br/><br/>");
    }
    return html;
}

} // namespace LOZ_SC_Space
