// Default investor and shareholder selection, run after every complete
// shareholder answer and by the settings dialog.

#include "account/UserData.h"

#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

namespace LOZ_SC_Space {

// Brings the monitored list and the default investor in line with the investors now known. With A
// and B monitored and B and C known, A is dropped, and a default of A becomes B.
// selectSHSZshareholder reads that default, so this step belongs before it.
void UserData::selectDefaultMonitorInvestorID()
{
    for (auto it = listMonitorAccount.begin(); it != listMonitorAccount.end();) {
        if (stInvestorAll.contains(*it))
            ++it;
        else
            it = listMonitorAccount.erase(it);
    }
    if (listMonitorAccount.isEmpty()) {
        // An empty list falls back to all investors. QSet has no fixed order, so the first entry,
        // which may become the default below, can be any of them.
        for (const QString &id : qAsConst(stInvestorAll))
            listMonitorAccount.append(id);
    }
    StoreWriteLock lock(this, StoreLock::Account);
    if (!listMonitorAccount.contains(strDefaultInvestorID))
        strDefaultInvestorID = listMonitorAccount.isEmpty() ? QString() : listMonitorAccount.first();
}

// Works on three parallel arrays in the order Shanghai, Shenzhen, Beijing; the index i must mean
// the same exchange in each.
void UserData::selectSHSZshareholder()
{
    const char exchanges[3] = {vGetExchangeIDSH(), vGetExchangeIDSZ(), vGetExchangeIDBJ()};
    QSet<QString> *selections[3] = {&stSelectedShareholderSH, &stSelectedShareholderSZ, &stSelectedShareholderBJ};

    {
        StoreWriteLock lock(this, StoreLock::Account);
        const auto investor = mpShareholderAll.find(strDefaultInvestorID);
        if (strDefaultInvestorID.isEmpty() || investor == mpShareholderAll.end() || investor->isEmpty()) {
            mpDefaultShareholder.clear();
        } else {
            for (int i = 0; i < 3; ++i) {
                const char exchange = exchanges[i];
                const auto info = investor->find(exchange);
                if (info == investor->end()) {
                    // Removes the entry so that an id chosen for a previous default investor does
                    // not linger on an exchange the current one has no account for.
                    mpDefaultShareholder.remove(exchange);
                    continue;
                }
                QString chosen;
                // With ids S1 and S2 and S2 in the selected set, S2 is chosen; with neither in the
                // set, the main id is taken, or S1 if there is no main id.
                for (const QString &id : qAsConst(info->listShareholderID)) {
                    if (selections[i]->contains(id)) {
                        chosen = id;
                        break;
                    }
                }
                if (chosen.isEmpty())
                    chosen = !info->strMainShareholderID.isEmpty() ? info->strMainShareholderID
                             : info->listShareholderID.isEmpty()  ? QString()
                                                                   : info->listShareholderID.first();
                if (!chosen.isEmpty()) {
                    mpDefaultShareholder.insert(exchange, chosen);
                    info->strSelectedShareholderID = chosen;
                }
            }
        }
    }

    // A user's choice survives where an investor has several ids on the
    // exchange; where there is one, the set forgets it.
    QSet<QString> rebuilt[3];
    // Goes through all investors, not just the default one, so choices made for the others stay in
    // the sets while a different investor is active.
    for (const auto &byExchange : qAsConst(mpShareholderAll)) {
        for (int i = 0; i < 3; ++i) {
            const auto info = byExchange.constFind(exchanges[i]);
            if (info != byExchange.constEnd() && info->listShareholderID.size() > 1
                && !info->strSelectedShareholderID.isEmpty())
                rebuilt[i].insert(info->strSelectedShareholderID);
        }
    }
    for (int i = 0; i < 3; ++i)
        *selections[i] = rebuilt[i];

    WindowManager *wm = WindowManager::instance();
    if (mpDefaultShareholder.isEmpty()) {
        wm->LogOutput(LogType_General, QStringLiteral("筛选后，没有找到有效的股东号") + strDefaultInvestorID,
                      LogLevel::info);
        return;
    }
    const QString labels[3] = {QStringLiteral("筛选后上海股东号："), QStringLiteral("筛选后深圳股东号："),
                               QStringLiteral("筛选后北京股东号：")};
    for (int i = 0; i < 3; ++i) {
        const auto it = mpDefaultShareholder.constFind(exchanges[i]);
        if (it != mpDefaultShareholder.constEnd())
            wm->LogOutput(LogType_General, labels[i] + strDefaultInvestorID + QStringLiteral(", ") + it.value(),
                          LogLevel::info);
    }
}

// Each set is cut down to the one new id. The choices of other investors with several ids come
// back from their strSelectedShareholderID when the sets are rebuilt. An id the default investor
// does not have matches nothing, and the usual fallback applies.
void UserData::SelectedShareholderIDChanged(QString sh, QString sz, QString bj)
{
    stSelectedShareholderSH = {sh};
    stSelectedShareholderSZ = {sz};
    stSelectedShareholderBJ = {bj};
    selectSHSZshareholder();
}

} // namespace LOZ_SC_Space
