#pragma once
// Qt's own texts (standard buttons, file dialog, context menus) in Portuguese, from the distribution's
// translations of Qt.
class QCoreApplication;

// Installs Qt's Brazilian Portuguese translation on the application; false when it is not installed (Qt's texts
// then stay in English and the program goes on).
bool CarregarTraducaoQt(QCoreApplication& app);
