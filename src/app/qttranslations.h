#pragma once
// Qt's own texts (standard buttons, file dialogs, the command line help) in Danish.

class QCoreApplication;

// Loads qtbase_da.qm from Qt's translation folder and installs it on the application.
// False when the file is not there (the translations package is missing); Qt then speaks
// English and nothing else changes.
bool installQtTranslations(QCoreApplication &app);
