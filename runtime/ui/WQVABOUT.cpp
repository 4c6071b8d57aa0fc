/*
 * Builds a small information dialog in code and shows it over the main form. The constructor lays
 * out the labels and two buttons and wires them: one closes the box, the other looks for a system
 * information program. QVObjDsp leaves the box to the event loop and keeps no pointer to it, so
 * the box has to free itself when it closes.
 */
#include "runtime/ui/WQVABOUT.h"

#include "runtime/core/Message.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QVersionNumber>

WQVABOUT::WQVABOUT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WQVABOUT"));
    setWindowTitle(QStringLiteral("About"));
    // Closing deletes the box, so an instance must come from new; one on the stack would be
    // destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    lblTitle = new QLabel(qv::ProgramTitle(), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    // Scaled from the label's own font, so the title follows the application's size: 10 points
    // become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lblTitle->setFont(f);
    // Missing parts count as 0 and a suffix is dropped: "2.5" shows as 2.5.0, "3.1.4-beta" as
    // 3.1.4.
    const QVersionNumber v = QVersionNumber::fromString(QApplication::applicationVersion());
    lblVersion = new QLabel(QStringLiteral("Version %1.%2.%3")
                                .arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()),
                            this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("ZEP"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDisclaimer = new QLabel(QStringLiteral("Generated with Qt %1").arg(QString::fromLatin1(qVersion())), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    texts->addSpacing(12);
    texts->addWidget(lblDisclaimer);
    top->addLayout(texts, 1);
    lay->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("O&K"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* sys = new QPushButton(QStringLiteral("&System Info..."), this);
    sys->setObjectName(QStringLiteral("cmdSysInfo"));
    buttons->addWidget(ok);
    buttons->addWidget(sys);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    connect(sys, &QPushButton::clicked, this, &WQVABOUT::StartSysInfo);
}

int WQVABOUT::QVObjDsp() {
    // Each call makes another box; two calls can leave two open.
    auto* box = new WQVABOUT(qv::MainForm::Instance());
    box->setModal(false);
    box->show();
    return 0;
}

void WQVABOUT::StartSysInfo() {
    for (const char* name : {"hardinfo", "gnome-system-monitor", "kinfocenter"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A program that is absent or fails to start passes the turn to the next name; the first
        // that starts ends the search and runs on independently of this process.
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    qv::ShowMessage(QStringLiteral("System Information Is Unavailable At This Time"));
}
