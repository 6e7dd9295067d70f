/*
 * Builds the widget tree of the quote block once, in the constructor, and afterwards changes only
 * the title labels and the held security record. The account is resolved first and may come back
 * null, which is tolerated until a key is set. setSecurityKey then looks the key up in that
 * account, keeps its own copy of the record and writes the code and name into the labels that
 * buildForm created.
 */
#include "TrigOrd_MarketDataWid.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

TrigOrd_MarketDataWid::TrigOrd_MarketDataWid(int udID, QWidget *parent) : QWidget(parent), m_userDataID(udID)
{
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    buildForm();
}

// Defaulted here and not in the header because MySecurityInfo is only forward-declared there: the
// unique_ptr needs the complete type to delete the record.
TrigOrd_MarketDataWid::~TrigOrd_MarketDataWid() = default;

void TrigOrd_MarketDataWid::buildForm()
{
    setObjectName(QStringLiteral("TrigOrd_MarketDataWid"));
    resize(282, 411);
    setWindowTitle(QStringLiteral("TrigOrd_MarketDataWid"));
    const QSizePolicy rowPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_trigord_md_outline"));
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(outline);

    auto *md = new QWidget(outline);
    md->setObjectName(QStringLiteral("widget_trigord_md"));
    auto *mdLayout = new QVBoxLayout(md);
    mdLayout->setSpacing(0);
    mdLayout->setContentsMargins(0, 0, 0, 0);
    outlineLayout->addWidget(md);
    // The expanding spacer takes the spare height below the quote block, so the title and tables
    // stay at the top when the panel grows.
    outlineLayout->addItem(new QSpacerItem(20, 158, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *title = new QFrame(md);
    title->setObjectName(QStringLiteral("frame_md_title"));
    title->setSizePolicy(rowPolicy);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const char *name, const QString &placeholder) {
        auto *l = new QLabel(placeholder, title);
        l->setObjectName(QString::fromLatin1(name));
        l->setSizePolicy(rowPolicy);
        // Names come from the counter: never markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    label_md_title_securityid = label("label_md_title_securityid", QStringLiteral("-"));
    label_md_title_securityname = label("label_md_title_securityname", QStringLiteral("-"));
    label_md_title_updatetime = label("label_md_title_updatetime", QString());
    titleLayout->addWidget(label_md_title_securityid);
    titleLayout->addWidget(label_md_title_securityname);
    titleLayout->addItem(new QSpacerItem(73, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleLayout->addWidget(label_md_title_updatetime);
    mdLayout->addWidget(title);

    // Each table gets its own named frame, and the order of the calls below is the order from top
    // to bottom. The height is a cap, not a fixed size.
    auto table = [&](const char *frameName, const char *tableName, int maxHeight) {
        auto *frame = new QFrame(md);
        frame->setObjectName(QString::fromLatin1(frameName));
        frame->setSizePolicy(rowPolicy);
        auto *layout = new QVBoxLayout(frame);
        layout->setSpacing(0);
        auto *t = new QTableWidget(frame);
        t->setObjectName(QString::fromLatin1(tableName));
        t->setMaximumHeight(maxHeight);
        layout->addWidget(t);
        mdLayout->addWidget(frame);
        return t;
    };
    tableWidget_md_ask = table("frame_md_ask", "tableWidget_md_ask", 120);
    tableWidget_md_lastprice = table("frame_md_lastprice", "tableWidget_md_lastprice", 20);
    tableWidget_md_bid = table("frame_md_bid", "tableWidget_md_bid", 120);
    tableWidget_md_summary = table("frame_md_summary", "tableWidget_md_summary", 100);
    mdLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void TrigOrd_MarketDataWid::setSecurityKey(QString securityKey)
{
    // The lookup fills a local, so a failed one clears the labels but leaves m_secInfo on the
    // previous security. Readers of securityInfo() can therefore get a record while the title is
    // blank.
    MySecurityInfo info;
    if (securityKey.isEmpty() || !m_pUserData || !m_pUserData->vGetMySecurityInfo(securityKey, info)) {
        label_md_title_securityid->clear();
        label_md_title_securityname->clear();
        label_md_title_updatetime->clear();
        return;
    }
    // A fresh copy replaces the old record, which is freed here; a pointer taken earlier from
    // securityInfo() is invalid after this.
    m_secInfo = std::make_unique<MySecurityInfo>(info);
    label_md_title_securityid->setText(Util::ParseAbbrExchangeName(m_pUserData->getApiType(), info.exchangeID)
                                       + info.securityID);
    label_md_title_securityname->setText(m_pUserData->vTranslate2SecurityName(securityKey));
}

} // namespace LOZ_SC_Space
