#pragma once

#include <QDialog>

// "About Veska": the program's icon, version, build and maker.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
