#pragma once

#include <QWidget>

class QLabel;

namespace crosmel {

// The window shown while the main window is being loaded: logo, licensee, product name,
// platform, version, copyright and company. It handles no event besides its loading.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

private:
    // Fills the labels and places the window in the middle of the screen.
    void Form_Load();

    QLabel* picLogo;
    QLabel* lblLicenseTo;
    QLabel* lblProductName;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QLabel* lblCopyright;
    QLabel* lblCompany;
};

} // namespace crosmel
