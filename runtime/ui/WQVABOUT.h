#pragma once
// The About box: the program's title and version; shown as a window of its
// own, without waiting, counting or menu change.

#include <QDialog>

class QLabel;

class WQVABOUT : public QDialog {
    Q_OBJECT
public:
    explicit WQVABOUT(QWidget* parent = nullptr);
    // Shows the box and returns at once (0).
    static int QVObjDsp();
    // Starts the system information program; a message when there is none.
    void StartSysInfo();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
};
