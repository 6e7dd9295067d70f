#pragma once
// The frameless modal dialog that hosts one dialog content of a dialog kind:
// a desk dialog or one of the base library's own. Its title bar drags it,
// the resizable kinds resize from their borders, and it closes through its
// main window's stack of modal dialogs.
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"

#include <QDialog>
#include <QPoint>

class Ui_FramelessSubWin;

namespace LOZ_SC_Space {

class FramelessResizer;
class ISubModuleDlg;
class UserData;

class LANCORE_EXPORT FramelessFloatDlg : public QDialog
{
    Q_OBJECT
public:
    // Openers pass Qt::Dialog | Qt::FramelessWindowHint and the main window.
    FramelessFloatDlg(int accountId, Subwin_Type kind, Qt::WindowFlags flags, QWidget *parent);
    ~FramelessFloatDlg() override;

    ISubModuleDlg *getSubWid() const { return content; }
    Subwin_Type get_subwin_type() const { return kind; }
    bool isResizable() const { return resizable; }
    // The border hit code of a point relative to the frame.
    int hitTest(QPoint posInFrame) const;

    void initStyle(Subwin_Type kind);
    void initCombConfirmWid(QString);
    void update_Title(QString title);

signals:
    void ncActive(bool is_active);

public slots:
    void on_pushButton_subwin_close_clicked();
    void slot_update_Subtitle(QString s);
    void slot_closethisdlg();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape is the close button: the content decides, as it does there.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    void set_mousetracking();
    void subwin_activated();
    void subwin_deactivated();
    ISubModuleDlg *createContent();
    // Takes this dialog off its main window's stack and ends it.
    void closeThisDialog();

    ISubModuleDlg *content = nullptr;
    Ui_FramelessSubWin *ui;
    int udid;
    UserData *userData = nullptr;
    int apiType = 0;
    Subwin_Type kind;
    bool resizable = false;
    bool dragging = false;
    QPoint dragOffset;
    FramelessResizer *resizer = nullptr;
};

} // namespace LOZ_SC_Space
