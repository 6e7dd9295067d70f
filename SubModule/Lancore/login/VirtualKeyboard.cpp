/*
 * Builds a tool window of shuffled digit and letter keys and types their captions into a line edit
 * that it does not own. The constructor lays the keys out once, so their order holds for the life
 * of the object. Designed and generated buttons share one click slot, which tells them apart by
 * object name; a name it does not know counts as a character key. Shift rewrites the letter
 * captions, and the caption is what gets typed.
 */
#include "login/VirtualKeyboard.h"

#include "shell/WindowManager.h"

#include "ui_VirtualKeyboard.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

const char kTypeProperty[] = "Type";

// The entries of `pool` in a random order. The order is what hides the keys'
// meaning from a recorder of mouse positions, so it comes from the securely
// seeded generator.
QStringList shuffled(QStringList pool)
{
    // Takes a random entry out of the shrinking pool until none is left, so each entry comes out
    // exactly once.
    QStringList out;
    while (!pool.isEmpty()) {
        const int i = static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(pool.size())));
        out.append(pool.takeAt(i));
    }
    return out;
}

} // namespace

VirtualKeyboard::VirtualKeyboard(QWidget *parent, QLineEdit *target)
    : QWidget(parent), ui(new Ui_VirtualKeyboardClass), m_target(target)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("VirtualKeyboard"));
    setWindowTitle(LOZ_SC_Space::WindowManager::instance()->windowTitleFor(QStringLiteral("软键盘")));
    initKeys();
}

VirtualKeyboard::~VirtualKeyboard()
{
    qDebug() << "~VirtualKeyboard()";
    // Frees only the struct of pointers; the buttons and the layout are children of this widget
    // and go with it.
    delete ui;
}

void VirtualKeyboard::initKeys()
{
    // Qt::Tool makes this a window of its own although it has a parent, so it can lie outside the
    // dialog and is placed in global coordinates.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    const QList<QPushButton *> fixed = findChildren<QPushButton *>();
    for (QPushButton *b : fixed) {
        if (b->objectName().contains(QLatin1String("btnBlank")))
            b->hide();
    }

    auto makeKey = [this](const QString &text, const char *type, const QString &prefix) {
        auto *key = new QPushButton(text, this);
        key->setMinimumSize(25, 25);
        // updateLetterCase() finds the letter keys by this property; the object name keeps the
        // lower-case letter even while the caption is upper case.
        key->setProperty(kTypeProperty, QString::fromLatin1(type));
        key->setObjectName(prefix + text);
        return key;
    };

    QStringList digits;
    for (char c = '0'; c <= '9'; ++c)
        digits.append(QString(QLatin1Char(c)));
    const QStringList digitOrder = shuffled(digits);
    for (int i = 0; i < digitOrder.size(); ++i)
        ui->gridLayout->addWidget(makeKey(digitOrder.at(i), "Number", QStringLiteral("btn_Number_")), 0, i, 1, 1);

    QStringList letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.append(QString(QLatin1Char(c)));
    const QStringList letterOrder = shuffled(letters);
    for (int i = 0; i < letterOrder.size(); ++i) {
        // Rows 1 and 2 hold ten letters each, row 3 the last six in columns 2 to 7.
        const int row = i < 20 ? 1 + i / 10 : 3;
        const int column = i < 20 ? i % 10 : 2 + (i - 20);
        ui->gridLayout->addWidget(makeKey(letterOrder.at(i), "Alphabet", QStringLiteral("btn_Alphabet_")), row,
                                  column, 1, 1);
    }

    m_shift = false;
    // Collected again after the keys were made, so that the list holds the generated keys as well
    // as the designed ones.
    const QList<QPushButton *> all = findChildren<QPushButton *>();
    for (QPushButton *b : all)
        connect(b, &QPushButton::clicked, this, &VirtualKeyboard::btn_clicked);
}

void VirtualKeyboard::showBesideTarget()
{
    // With the target's top left corner at (400, 300) on the screen and a width of 200, the
    // keyboard goes to (605, 300). Without a target it is shown where it is.
    show();
    if (m_target)
        move(m_target->mapToGlobal(QPoint(0, 0)) + QPoint(m_target->width() + 5, 0));
}

void VirtualKeyboard::btn_clicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QString name = button->objectName();
    // Shift and close come before the target check because they work without a line edit; the
    // branches after it write to the target.
    if (name == QLatin1String("btnShift")) {
        m_shift = !m_shift;
        updateLetterCase();
    } else if (name == QLatin1String("btnClose")) {
        hide();
    } else if (!m_target) {
        return;
    } else if (name == QLatin1String("btnDelete")) {
        m_target->backspace();
    } else if (name == QLatin1String("btnClear")) {
        m_target->clear();
    } else {
        m_target->insert(button->text());
    }
}

void VirtualKeyboard::updateLetterCase()
{
    const QList<QPushButton *> all = findChildren<QPushButton *>();
    for (QPushButton *b : all) {
        // Buttons without the property give an empty string here and keep their captions, as do
        // the digits, whose type is "Number".
        if (b->property(kTypeProperty).toString() == QLatin1String("Alphabet"))
            b->setText(m_shift ? b->text().toUpper() : b->text().toLower());
    }
}
