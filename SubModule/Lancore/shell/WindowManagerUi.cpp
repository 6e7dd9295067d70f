// Message boxes, the text tip, notification sounds, the style sheet and the
// table export.
#include "shell/WindowManager.h"

#include "common/LanClock.h"
#include "shell/SoundOutput.h"
#include "shell/TableExport.h"
#include "table/MyToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <atomic>

namespace LOZ_SC_Space {

// ---- message boxes ----

MsgBoxSeam *WindowManager::msgBoxSeam() const
{
    // An injected seam comes first, so the boxes and the save dialog can be answered without a
    // real window. After setMsgBoxSeam(nullptr) the default is used again.
    if (seam)
        return seam;
    // The default is made on first use. The method is const for its callers, so the cast is what
    // lets it store the new object, which defaultSeam then owns.
    auto *self = const_cast<WindowManager *>(this);
    if (!self->defaultSeam)
        self->defaultSeam = std::make_unique<QtMsgBoxSeam>();
    return self->defaultSeam.get();
}

void WindowManager::setMsgBoxSeam(MsgBoxSeam *newSeam)
{
    seam = newSeam;
}

void WindowManager::popupMsgBoxInfo(QWidget *parent, const QString &title, const QString &text,
                                    const QString &detailedText, QMessageBox::Icon icon, const QString &okText,
                                    MsgBoxText shown)
{
    // An open box runs a nested loop, where the messages queued beside it
    // (a start's, a quit's) arrive: opened over it they would hide its
    // text until they close. They wait and come one after the other.
    if (openBoxes > 0) {
        const QPointer<QWidget> owner(parent); // gone by then: shown on its own
        // The texts are captured by value because the caller's strings may be gone when the box is
        // shown. The seam is looked up at that time too, not now.
        waitingBoxes.append([this, owner, title, text, detailedText, icon, okText, shown] {
            msgBoxSeam()->showInfo(owner, title, text, detailedText, icon, okText, shown);
        });
        // The caller goes on at once here, before the user has seen the text.
        return;
    }
    // openBoxes counts nested boxes. With box A open it is 1; B arriving from A's nested loop is
    // queued, A closes, the count falls to 0 and showWaitingBoxes shows B.
    ++openBoxes;
    msgBoxSeam()->showInfo(parent, title, text, detailedText, icon, okText, shown);
    --openBoxes;
    showWaitingBoxes();
}

void WindowManager::showWaitingBoxes()
{
    // Drains in order of arrival, and only at count 0. A question asked from within an info box
    // takes the count from 1 to 2 and back to 1, so its own call here shows nothing; the info
    // box's call does it later.
    while (openBoxes == 0 && !waitingBoxes.isEmpty()) {
        // Taken off the list before it is shown: more boxes may be appended while it is open, and
        // the loop then picks those up too.
        const std::function<void()> show = waitingBoxes.takeFirst();
        ++openBoxes;
        show();
        --openBoxes;
    }
}

void WindowManager::popupMsgBoxInfo(const QString &text, QWidget *parent, const QString &detailedText,
                                    MsgBoxText shown)
{
    popupMsgBoxInfo(parent, QStringLiteral("提示"), text, detailedText, QMessageBox::Information,
                    QStringLiteral("确 定"), shown);
}

bool WindowManager::popupMsgBoxConfirm(const QString &title, const QString &text, QWidget *parent, MsgBoxText shown)
{
    const MsgBoxButtons buttons{
        {QMessageBox::Yes, {QStringLiteral("确 定[Y]"), QStringLiteral("y")}},
        {QMessageBox::No, {QStringLiteral("取 消[N]"), QStringLiteral("n")}},
    };
    // A result other than Yes counts as a refusal, however the box was left.
    return popupMsgBoxConfirmCustomButtons(title, text, buttons, parent, shown) == QMessageBox::Yes;
}

int WindowManager::popupMsgBoxConfirmCustomButtons(const QString &title, const QString &text,
                                                   const MsgBoxButtons &buttons, QWidget *parent, MsgBoxText shown)
{
    // A question needs its answer now: it never waits, but what is told
    // while it is open waits for it.
    ++openBoxes;
    // The answer is held while the waiting boxes are shown, so the caller acts on it only after
    // those are done.
    const int answer = msgBoxSeam()->showCustomConfirm(title, text, buttons, parent, shown);
    --openBoxes;
    showWaitingBoxes();
    return answer;
}

void WindowManager::popupTooltip(const QString &text, QSize size)
{
    auto *content = new QWidget();
    auto *layout = new QVBoxLayout(content);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *browser = new QTextBrowser(content);
    // The texts hold task names and engine texts: never render them as markup.
    browser->setPlainText(text);
    layout->addWidget(browser);
    MyToolTip::popupAt(QCursor::pos(), nullptr, content, size);
}

// ---- sounds ----

namespace {
// A sound the audio system fails to play is said once.
void watchForSoundErrors(WindowManager *wm, QSoundEffect *effect)
{
    // wm is the context object, so the connection ends with either object. The flag is static and
    // thus shared by both effects: exchange(true) returns false only the first time.
    QObject::connect(effect, &QSoundEffect::statusChanged, wm, [wm, effect]() {
        static std::atomic<bool> reported{false};
        if (effect->status() == QSoundEffect::Error && !reported.exchange(true))
            wm->LogDetail(QStringLiteral("提示音无法播放：") + effect->source().toString());
    });
}
} // namespace

void WindowManager::setSoundOutputProbe(SoundOutputProbe probe)
{
    soundOutputProbe = std::move(probe);
    // -1 means not asked yet: the next soundCanPlay asks the new probe instead of keeping the old
    // answer.
    soundOutput = -1;
}

bool WindowManager::soundCanPlay()
{
    // The answer is cached as 0 or 1, so the device is not looked for at each sound and its
    // absence is not logged again each time.
    if (soundOutput < 0) {
        QString why;
        soundOutput = (soundOutputProbe ? soundOutputProbe(&why) : soundOutputAvailable(&why)) ? 1 : 0;
        if (!soundOutput) {
            QString line = QStringLiteral("提示音已关闭：本机没有可用的声音输出设备");
            if (!why.isEmpty())
                line += QStringLiteral("（") + why + QStringLiteral("）");
            qWarning().noquote() << line;
            LogDetail(line);
        }
    }
    return soundOutput == 1;
}

void WindowManager::initNotificationSound()
{
    const char *const names[7][2] = {
        {"音效1", ":/sound/sound_Speech Off.wav"},
        {"音效2", ":/sound/sound_Speech On.wav"},
        {"音效3", ":/sound/sound_chord.wav"},
        {"音效4", ":/sound/sound_Windows Notify Calendar.wav"},
        {"音效5", ":/sound/sound_Windows Notify Email.wav"},
        {"音效6", ":/sound/sound_Windows Notify Messaging.wav"},
        {"音效7", ":/sound/sound_Windows Proximity Notification.wav"},
    };
    for (int i = 0; i < 7; ++i)
        mapNotificationSound.insert(i + 1, qMakePair(QString::fromUtf8(names[i][0]), QString::fromUtf8(names[i][1])));

    // An id outside the map, such as 0 or 8, falls back to sound 1 so that the lookup below finds
    // a path.
    if (!mapNotificationSound.contains(soundID))
        soundID = 1;
    if (!soundCanPlay())
        return;
    if (!soundEffect) {
        soundEffect = new QSoundEffect();
        watchForSoundErrors(this, soundEffect);
    }
    soundEffect->setSource(QUrl::fromLocalFile(mapNotificationSound.value(soundID).second));
    // The volume is a percentage, while QSoundEffect takes 0.0 to 1.0: 50 becomes 0.5.
    soundEffect->setVolume(soundVolume / 100.0);
}

void WindowManager::PlayNotificationSound()
{
    if (soundEffect)
        soundEffect->play();
}

void WindowManager::PlayOneSound(const QString &path, int volume)
{
    if (path.isEmpty())
        return;
    // A player set from outside replaces the whole output, the device check included.
    if (soundPlayer) {
        soundPlayer(path, volume);
        return;
    }
    if (!soundCanPlay())
        return;
    // The preview has an effect of its own, so trying a sound leaves the source and volume of the
    // notification effect as they were.
    if (!previewEffect) {
        previewEffect = new QSoundEffect();
        watchForSoundErrors(this, previewEffect);
    }
    previewEffect->setSource(QUrl::fromLocalFile(path));
    previewEffect->setVolume(volume / 100.0);
    previewEffect->play();
}

void WindowManager::setSoundProperty(int soundId, int volume)
{
    if (!mapNotificationSound.contains(soundId) || !soundCanPlay())
        return;
    const QUrl url = QUrl::fromLocalFile(mapNotificationSound.value(soundId).second);
    // Another sound replaces the effect; the same sound keeps it and only takes the new volume
    // below.
    if (!soundEffect || soundEffect->source() != url) {
        if (soundEffect) {
            soundEffect->setSource(QUrl());
            soundEffect->stop();
            delete soundEffect;
        }
        soundEffect = new QSoundEffect();
        watchForSoundErrors(this, soundEffect);
        soundEffect->setSource(url);
    }
    soundEffect->setVolume(volume / 100.0);
}

// ---- style ----

QFont WindowManager::programFont()
{
    // The desks are laid out for this font: taken from the desktop, a
    // larger one would cut their texts.
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void WindowManager::initGlobalStyle()
{
    QApplication::setFont(programFont());
    QFile file(QStringLiteral(":/qss/%1.qss").arg(QStringLiteral("theme")));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Only the part before the first zero byte is used. A file that cannot be opened leaves bytes
    // empty, and the application then gets an empty sheet.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    qApp->setStyleSheet(QString::fromLatin1(bytes));
}

// ---- export ----

void WindowManager::exportToFile(const QString &baseName, QVector<QStringList> &rows, QWidget *parent)
{
    if (!parent)
        return;
    // The base name may hold ids from the platform: it never names a path.
    const QString name = TableExport::safeFileNamePart(baseName) + QLatin1Char('_') + LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"))
                         + QStringLiteral(".csv");
    const QString folderName = QStringLiteral("表格导出");
    const QDir program(programDirectory());
    if (!program.exists(folderName))
        program.mkpath(folderName);

    QString selectedFilter = QStringLiteral("CSV files (*.csv)");
    // selectedFilter goes in as the format offered first and comes back as the one chosen, which
    // decides the extension below.
    QString file = msgBoxSeam()->getSaveFileName(
        parent, QStringLiteral("导出至本地文件..."), programDirectory() + QLatin1Char('/') + folderName + QLatin1Char('/') + name,
        QStringLiteral("CSV files (*.csv);;Excel files (*.xls)"), &selectedFilter);
    if (file.isEmpty())
        return;
    // A name typed without an extension takes that of the chosen format.
    if (QFileInfo(file).suffix().isEmpty())
        file += selectedFilter.contains(QStringLiteral("*.xls")) ? QStringLiteral(".xls") : QStringLiteral(".csv");

    QString error;
    if (!TableExport::writeTable(file, rows, &error)) {
        LogDetail(QStringLiteral("导出失败：") + file + QStringLiteral("，") + error);
        // The main text is the same for each failure; the reason given by writeTable goes into the
        // details and the log.
        popupMsgBoxInfo(QStringLiteral("导出失败，该文件已打开，请关闭文件后重试。"), parent, error);
        return;
    }
    popupMsgBoxInfo(QStringLiteral("数据导出成功，文件已保存！"), parent);
}

} // namespace LOZ_SC_Space
