/*
 * Shows a plain start window: the constructor lays out a title, three value labels and an exit
 * button, and QVStart later writes the user, the area and the server from frValues into the
 * labels. Until then the labels are empty. The exit button ends the screen through Unload().
 */
#include "runtime/ui/BasicMainObject.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qv {

BasicMainObject::BasicMainObject(const QString& program) : QVScreen(program) {
    setWindowMarker(QStringLiteral("QV_MENU"));
    setCaption(program);
    setDesignedPlacement(45, 360, 7200, 3600);

    auto* lay = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(40, 40));
    head->addWidget(icon);
    auto* title = new QLabel(program, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    // Scaled from the label's own font, so the title follows the style in use: 10 points become
    // 16.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    head->addWidget(title, 1);
    lay->addLayout(head);

    auto* form = new QFormLayout;
    lblUser_ = new QLabel(this);
    lblUser_->setObjectName(QStringLiteral("lblUsuario"));
    lblArea_ = new QLabel(this);
    lblArea_->setObjectName(QStringLiteral("lblArea"));
    lblServer_ = new QLabel(this);
    lblServer_->setObjectName(QStringLiteral("lblServidor"));
    form->addRow(QStringLiteral("Usuario:"), lblUser_);
    form->addRow(QStringLiteral("Sucursal / Unidad / Almacén:"), lblArea_);
    form->addRow(QStringLiteral("Servidor / Servicio:"), lblServer_);
    lay->addLayout(form);
    // Takes up the spare height, so the rows stay at the top and the button at the bottom.
    lay->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* exit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                 QStringLiteral("&Salir"), this);
    exit->setObjectName(QStringLiteral("Btn_exit"));
    buttons->addWidget(exit);
    lay->addLayout(buttons);
    // With `this` as the context the connection ends with the screen, so the lambda cannot run on
    // a deleted one.
    connect(exit, &QPushButton::clicked, this, [this] { Unload(); });
}

void BasicMainObject::QVStart() {
    frValues.Password.clear();   // not needed here: not kept
    lblUser_->setText(frValues.User.isEmpty() ? QStringLiteral("(sin usuario)") : frValues.User);
    lblArea_->setText(QStringLiteral("%1 / %2 / %3")
                          .arg(frValues.SucCve).arg(frValues.UopCve).arg(frValues.AlmCve));
    // "(local)" needs both parts empty; with the server "A" and no service the label reads "A / ".
    lblServer_->setText(frValues.Server.isEmpty() && frValues.Service.isEmpty()
                            ? QStringLiteral("(local)")
                            : frValues.Server + QStringLiteral(" / ") + frValues.Service);
}

} // namespace qv
