// The basket file "data/basket/basketlist.csv" and the basket dialogs'
// imports and exports: GBK text, CR LF line ends, "," between fields.
//
// Two things go beyond the plain layout so that every row written reads back
// as it was: a field holding ",", a quote or a line break is quoted (inner
// quotes doubled), and the reader understands such quoting; a basket name
// that a spreadsheet would run as a formula is written with a leading
// apostrophe, which the reader takes off again (a name that itself begins
// with an apostrophe gets one more). A line whose security the reading
// account does not know is kept all the same: the file serves every account,
// and the next write would otherwise lose it.

#include "account/UserData.h"

#include "account/BasketField.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/TableExport.h"
#include "shell/WindowManager.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextCodec>

#include <climits>
#include <cmath>
#include <vector>

namespace LOZ_SC_Space {

namespace {

// Far beyond any real basket list; a larger file is refused unread.
constexpr qint64 kMaxBasketFileBytes = 16 * 1024 * 1024;

const QStringList &allBasketsHeader()
{
    static const QStringList header = {QStringLiteral("篮子序号"), QStringLiteral("篮子名称"),
                                       QStringLiteral("证券代码"), QStringLiteral("委托金额"),
                                       QStringLiteral("委托数量"), QStringLiteral("资金权重"),
                                       QStringLiteral("限定价格")};
    return header;
}

const QStringList &oneBasketHeader()
{
    static const QStringList header = allBasketsHeader().mid(2);
    return header;
}

QString nameForFile(const QString &name)
{
    return name.startsWith(QLatin1Char('\'')) ? QLatin1Char('\'') + name : name;
}

QString nameFromFile(const QString &field)
{
    if (!field.startsWith(QLatin1Char('\'')))
        return field;
    const QString rest = field.mid(1);
    const bool guarded = rest.startsWith(QLatin1Char('\'')) || TableExport::needsFormulaGuard(rest);
    return guarded ? rest : field;
}

// Splits one record at "," outside quotes. Blanks (spaces only) around a
// field go; a quoted field keeps what is between its quotes. A "," at the
// very end makes no empty last field, and an empty record has no fields.
std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    const size_t n = line.size();
    if (n == 0)
        return fields;
    size_t i = 0;
    for (;;) {
        while (i < n && line[i] == ' ')
            ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < n && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // An unquoted field, or what follows a closing quote, up to the ",".
        const size_t start = i;
        while (i < n && line[i] != ',')
            ++i;
        size_t end = i;
        while (end > start && line[end - 1] == ' ')
            --end;
        field.append(line, start, end - start);
        fields.push_back(std::move(field));
        if (i + 1 >= n)  // the end, or a "," that ends the line
            break;
        ++i;
    }
    return fields;
}

// One record of the decoded file text and the line it starts on.
struct Record
{
    QString text;
    int lineNo;
};

// Splits the text into records at line ends (CR LF, LF or CR) outside
// quotes. A quote that never closes does not swallow the rest of the file:
// its record is then the one line it starts on.
QVector<Record> splitRecords(const QString &text)
{
    QVector<Record> records;
    const int n = text.size();
    int pos = 0;
    int line = 0;
    while (pos < n) {
        const int start = pos;
        const int startLine = line;
        int firstLineEnd = -1;  // where the record's first line ends
        bool inQuotes = false;
        bool fieldStart = true;
        int end = n;
        int next = n;
        int i = pos;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            if (inQuotes) {
                if (c == '"') {
                    if (i + 1 < n && text.at(i + 1) == '"')
                        ++i;
                    else
                        inQuotes = false;
                } else if (c == '\r' || c == '\n') {
                    if (firstLineEnd < 0)
                        firstLineEnd = i;
                    if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                        ++i;
                    ++line;
                }
                continue;
            }
            if (c == '\r' || c == '\n') {
                end = i;
                next = (c == '\r' && i + 1 < n && text.at(i + 1) == '\n') ? i + 2 : i + 1;
                break;
            }
            if (c == ',') {
                fieldStart = true;
            } else if (c == '"' && fieldStart) {
                inQuotes = true;
                fieldStart = false;
            } else if (c != ' ') {
                fieldStart = false;
            }
        }
        if (inQuotes && firstLineEnd >= 0) {
            end = firstLineEnd;
            next = (text.at(end) == '\r' && end + 1 < n && text.at(end + 1) == '\n') ? end + 2 : end + 1;
            line = startLine;
        }
        records.append({text.mid(start, end - start), startLine});
        ++line;
        pos = next;
    }
    return records;
}

// One record of a GBK file in the encoding it was written in. A file of
// GBK lines may have lines added by an editor that writes UTF-8: a line that
// is valid UTF-8 with a character of three or more bytes (CJK, emoji) is read
// as UTF-8, which GBK lines practically never are; every other line must be
// valid GBK. False when the line is neither.
bool decodeRecord(const QByteArray &bytes, QString *text)
{
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    bool wide = false;
    for (const char c : bytes) {
        if (uchar(c) >= 0xE0) {
            wide = true;
            break;
        }
    }
    if (wide) {
        QTextCodec::ConverterState state;
        const QString asUtf8 = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars == 0 && state.remainingChars == 0) {
            *text = asUtf8;
            return true;
        }
    }
    // GBK's own byte structure: the codec maps bytes GBK never uses (0xFF, a
    // lone lead byte) to private-use characters instead of refusing them.
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar lead = uchar(bytes[i]);
        if (lead < 0x80)
            continue;
        const uchar trail = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : 0;
        if (lead == 0x80 || lead == 0xFF || trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return false;
        ++i;
    }
    QTextCodec::ConverterState state;
    const QString asGbk = gbk->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    *text = asGbk;
    return true;
}

bool allDigits(const std::string &s, size_t from = 0)
{
    if (from >= s.size())
        return false;
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// The longest leading decimal number of the field, as strtol would take it
// but independent of the locale and refusing what int cannot hold.
bool leadingInt(const std::string &s, int &out)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const size_t digits = i;
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (i == digits)
        return false;
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<int>(value);
    return true;
}

// The longest leading decimal floating number: sign, digits, a fraction and
// an exponent, as strtod takes them but with "." whatever the locale. No
// infinities or NaNs.
bool leadingDouble(const std::string &s, double &out)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t mantissa = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            ++mantissa;
    }
    if (mantissa == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(QLatin1String(s.data(), int(i)), &ok);
    if (!ok || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

char exchangeOfPrefix(const std::string &code)
{
    const QString prefix = QString::fromLatin1(code.data(), 2).trimmed().toUpper();
    if (prefix == QLatin1String("SH"))
        return '1';
    if (prefix == QLatin1String("SZ"))
        return '2';
    if (prefix == QLatin1String("HK"))
        return '3';
    if (prefix == QLatin1String("BJ"))
        return '4';
    return 0;
}

// The rows of the baskets (all of them for an id of 0 or less) as the
// basket files hold them.
QVector<QStringList> basketRows(ApiType apiType, int basketID)
{
    const bool all = basketID <= 0;
    QVector<QStringList> rows;
    rows.append(all ? allBasketsHeader() : oneBasketHeader());
    for (const BasketField *basket : qAsConst(WindowManager::instance()->vecBasket)) {
        if (!basket || (!all && basket->BasketID != basketID))
            continue;
        for (const BasketSecurityField *sec : basket->securities) {
            if (!sec)
                continue;
            QStringList row;
            if (all)
                row << QString::number(basket->BasketID) << nameForFile(basket->BasketName);
            row << Util::ParseAbbrExchangeEnglishName(apiType, sec->ExchangeID) + sec->SecurityID
                << QString::number(sec->OrderAmount) << QString::number(sec->OrderVolume)
                << QString::number(sec->FundWeight)
                << (all ? Util::GetDoubleRound(sec->LimitPrice, 3) : QString::asprintf("%f", sec->LimitPrice));
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

// ---------------------------------------------------------------- writing

// A path as 8-bit text is the file system's: that is what opening it takes.
void UserData::WriteBasketToFile(int basketID, std::string path)
{
    WriteBasketToFile(basketID, QFile::decodeName(path.c_str()), nullptr);
}

bool UserData::WriteBasketToFile(int basketID, const QString &path, QString *error)
{
    return writeBaskets(basketID, path, false, error);
}

bool UserData::writeBaskets(int basketID, const QString &path, bool programFile, QString *error)
{
    const QVector<QStringList> rows = basketRows(eApiType, basketID);
    QString reason;
    const bool written = programFile ? writeDeskFile(path, TableExport::encode(rows, QLatin1Char(',')), QStringLiteral("篮子列表文件"), &reason)
                                     : TableExport::write(path, rows, QLatin1Char(','), &reason);
    if (written)
        return true;
    WindowManager::instance()->LogDetail(QStringLiteral("篮子文件写入失败：%1，原因：%2").arg(path, reason),
                                         LogLevel::warn);
    if (error)
        *error = reason;
    return false;
}

// ---------------------------------------------------------------- reading

namespace {

// Checks one line and files it into its basket. A security this account
// does not know is still filed (with no name): the file is shared by every
// account, and dropping the line would lose it at the next write.
bool fileBasketLine(UserData *ud, int basketID, QMap<int, BasketField *> &baskets, const std::string &line,
                    int lineNo, BasketReadReport &report)
{
    auto reject = [&](const QString &msg) {
        WindowManager::instance()->LogDetail(msg, LogLevel::info);
        report.refusals << msg;
        return false;
    };
    const QString n = QString::number(lineNo);
    const std::vector<std::string> fields = splitFields(line);
    const bool all = basketID <= 0;
    if (fields.size() < (all ? 7u : 5u))
        return reject(QStringLiteral("[篮子行#%1导入失败] 该行的字段总数为%2,与要求格式不符").arg(n).arg(int(fields.size())));

    int id = basketID;
    QString name;
    size_t col = 0;
    if (all) {
        const std::string &idField = fields[0];
        int value = 0;
        if (!allDigits(idField) || !leadingInt(idField, value) || value <= 0)
            return reject(QStringLiteral("[篮子行#%1自动导入失败] 第一列篮子序号[%2]必须为正整数")
                              .arg(n, Util::Str2QStr(idField)));
        id = value;
        name = nameFromFile(Util::Str2QStr(fields[1]));
        if (const BasketField *earlier = baskets.value(id)) {
            if (earlier->BasketName != name)
                return reject(QStringLiteral("[篮子行#%1自动导入失败] 第二列篮子名称[%2]与现有序号%3篮子名称[%4]不同")
                                  .arg(n, Util::Str2QStr(fields[1]), Util::Str2QStr(idField), earlier->BasketName));
        }
        col = 2;
    } else if (const BasketField *target = baskets.value(id)) {
        name = target->BasketName;
    }

    const std::string &code = fields[col];
    const QString codeText = Util::Str2QStr(code);
    const QString badCode = QStringLiteral("证券代码[%1]无效").arg(codeText);
    if (code.size() < 5)
        return reject(QStringLiteral("[行#%1篮子导入失败] ").arg(n) + badCode);
    const char exchange = exchangeOfPrefix(code);
    size_t digit = 2;
    while (digit < code.size() && (code[digit] < '0' || code[digit] > '9'))
        ++digit;
    if (!allDigits(code, digit))
        return reject(QStringLiteral("[篮子行#%1导入失败] ").arg(n) + badCode);
    // Without an exchange the code names no security of any account.
    if (!exchange)
        return reject(QStringLiteral("[行#%1篮子导入失败] ").arg(n) + badCode);
    const QString securityID = QString::fromLatin1(code.data() + digit, int(code.size() - digit));
    QString securityName = ud->Translate2SecurityName(securityID, exchange);
    const bool known = securityName.size() > 2;
    if (!known)
        securityName.clear();

    // Amount, quantity and weight: the leading number, below 1 read as 0.
    int numbers[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const std::string &field = fields[col + 1 + k];
        if (!leadingInt(field, numbers[k]))
            return reject(QStringLiteral("[篮子行#%1导入失败] %2[%3]无效")
                              .arg(n, oneBasketHeader().at(1 + k), Util::Str2QStr(field)));
        if (numbers[k] < 1)
            numbers[k] = 0;
    }
    double price = 0;
    const std::string &priceField = fields[col + 4];
    if (!leadingDouble(priceField, price))
        return reject(
            QStringLiteral("[篮子行#%1导入失败] %2[%3]无效").arg(n, oneBasketHeader().at(4), Util::Str2QStr(priceField)));
    if (price < -1e-6)
        price = 0;

    BasketField *basket = baskets.value(id);
    if (!basket) {
        basket = new BasketField;
        baskets.insert(id, basket);
        WindowManager::instance()->vecBasket.append(basket);
    }
    basket->BasketID = id;
    basket->BasketName = name;
    auto *sec = new BasketSecurityField;
    sec->SecurityID = securityID;
    sec->ExchangeID = exchange;
    sec->SecurityName = securityName;
    sec->OrderAmount = numbers[0];
    sec->OrderVolume = numbers[1];
    sec->FundWeight = numbers[2];
    sec->LimitPrice = price;
    basket->securities.append(sec);
    if (!known) {
        ++report.unknown;
        const QString note = QStringLiteral("[篮子行#%1] 证券代码[%2]在当前账户中未查到，已保留").arg(n, codeText);
        WindowManager::instance()->LogDetail(note, LogLevel::info);
        report.unknownLines << note;
    }
    return true;
}

void appendMessages(std::string &messages, const QStringList &texts)
{
    for (const QString &t : texts) {
        if (!messages.empty())
            messages += '\n';
        messages += Util::QStr2str(t);
    }
}

// Files the lines of a basket file's bytes (the header line skipped).
void fileBasketBytes(UserData *ud, int basketID, const QByteArray &bytes, BasketReadReport &report)
{
    WindowManager *wm = WindowManager::instance();
    // A UTF-8 file (with or without its mark) or a UTF-16 one is decoded
    // whole; a GBK file record by record (decodeRecord), and a record that
    // cannot be decoded is refused by its line number, never read garbled.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    QTextCodec *codec = Util::GetBytesCodec(bytes) == 2 ? QTextCodec::codecForName("UTF-8")
                                                         : QTextCodec::codecForUtfText(bytes, nullptr);
    const bool byRecord = codec == nullptr;
    // By pointer and size: the QByteArray overload ends at the first NUL.
    QString text = byRecord ? QString::fromLatin1(bytes.constData(), bytes.size()) : codec->toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QMap<int, BasketField *> baskets;
    if (basketID > 0) {
        for (BasketField *basket : qAsConst(wm->vecBasket)) {
            if (basket && basket->BasketID == basketID) {
                baskets.insert(basketID, basket);
                break;
            }
        }
    }
    for (const Record &record : splitRecords(text)) {
        if (record.lineNo == 0)
            continue;  // the header, whatever it holds
        QString decoded = record.text;
        QString problem;
        if (record.text.contains(QChar(0)))
            problem = Util::NulLineText();
        else if (byRecord && !decodeRecord(record.text.toLatin1(), &decoded))
            problem = QStringLiteral("该行既不是GBK编码也不是UTF-8编码，无法读取");
        else if (gbk->toUnicode(gbk->fromUnicode(decoded)) != decoded)
            problem = QStringLiteral("该行含有GBK编码以外的字符，篮子文件无法保存");
        if (!problem.isEmpty()) {
            const QString msg = QStringLiteral("[篮子行#%1导入失败] %2").arg(record.lineNo).arg(problem);
            wm->LogDetail(msg, LogLevel::info);
            report.refusals << msg;
            ++report.bad;
            continue;
        }
        const bool accepted = fileBasketLine(ud, basketID, baskets, Util::QStr2str(decoded), record.lineNo, report);
        ++(accepted ? report.good : report.bad);
    }
}

} // namespace

void UserData::ReadBasketFromFile(int basketID, std::string path, int &goodLines, int &badLines,
                                  std::string &messages)
{
    BasketReadReport report;
    ReadBasketFromFile(basketID, QFile::decodeName(path.c_str()), report);
    goodLines += report.good;
    badLines += report.bad;
    appendMessages(messages, report.refusals);
}

void UserData::ReadBasketFromFile(int basketID, const QString &fileName, BasketReadReport &report)
{
    WindowManager *wm = WindowManager::instance();

    // The whole file is read before anything is filed, so a failed read
    // leaves the basket list and the counters as they were.
    auto fail = [&](const QString &reason) {
        const QString msg = QStringLiteral("[篮子文件读取失败] %1：%2").arg(fileName, reason);
        wm->LogDetail(msg, LogLevel::warn);
        report.fileError = true;
        report.refusals << msg;
    };
    // A file the user picked: only a regular one is read, so a FIFO never
    // blocks the dialog.
    QByteArray bytes;
    QString why;
    if (!readPickedFile(fileName, &bytes, &why, kMaxBasketFileBytes)) {
        if (!QFileInfo::exists(fileName) && !QFileInfo(fileName).isSymLink()) {
            wm->LogDetail(QStringLiteral("篮子文件不存在：%1").arg(fileName), LogLevel::info);
            return;
        }
        fail(why);
        return;
    }
    fileBasketBytes(this, basketID, bytes, report);
}

void UserData::loadBasketListFile(BasketReadReport &report)
{
    const QString path = getBasketFilePath();
    QByteArray bytes;
    switch (readDeskFile(path, kMaxBasketFileBytes, QStringLiteral("篮子列表文件"), &bytes)) {
    case DeskFileRead::Missing:
        WindowManager::instance()->LogDetail(QStringLiteral("篮子文件不存在：%1").arg(path), LogLevel::info);
        return;
    case DeskFileRead::SetAside:
        report.fileError = true;
        return;
    case DeskFileRead::Read:
        fileBasketBytes(this, -1, bytes, report);
        return;
    }
}

bool UserData::saveBasketListFile(QString *error)
{
    return writeBaskets(-1, getBasketFilePath(), true, error);
}

void UserData::ReadBasketLine(int basketID, QMap<int, BasketField *> &baskets, const std::string &line, int lineNo,
                              bool &accepted, std::string &messages)
{
    BasketReadReport report;
    accepted = fileBasketLine(this, basketID, baskets, line, lineNo, report);
    appendMessages(messages, report.refusals);
}

} // namespace LOZ_SC_Space
