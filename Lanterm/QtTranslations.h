#pragma once
// Qt's own dialogs and buttons (file dialogs, message box details, context
// menus) speak Chinese like the rest of the terminal.
class QCoreApplication;

// Installs Qt's Chinese translations from Qt's translation folder; false when
// they are not installed there (Qt then keeps its English texts).
bool installQtChineseTranslations(QCoreApplication &app);
