#pragma once
// A request form: a screen of declared fields (FormDecl.h) with its own row
// of buttons under them, each running an action hook the screen gives by
// name. With FormDecl::acceptExit the row is the engine's "Aceptar" /
// "Salir" (ButtonRow.h): "Aceptar" takes and checks the fields, then runs the
// action "accept" once at a time; "Salir" closes unless an action is running.
//
//   class WSOLREIMP : public qv::screens::RequestForm {
//   public:
//       WSOLREIMP() : RequestForm(Declaration()) { OnAction(u"accept"_s, [this] { confirm(); }); }
//       short frAV1Emp = 0, frAV2Suc = 0;
//       QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)
//   };
//
// The confirm command of the menu presses the first button, the refresh
// command shows the values again. With FormDecl::escapeCloses, Esc closes
// the form unless an action is running.

#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>
#include <functional>

class QKeyEvent;
class QPushButton;

namespace qv::screens {

class RequestForm : public qv::QVScreen {
    Q_OBJECT
public:
    explicit RequestForm(const FormDecl& decl, QWidget* parent = nullptr);
    ~RequestForm() override;

    const FormDecl& decl() const { return form_->decl(); }
    // The typed values of the fields.
    DeclaredForm& Values() { return *form_; }
    const DeclaredForm& Values() const { return *form_; }

    // The hook of a declared action.
    void OnAction(const QString& name, std::function<void()> hook);
    // Declared actions the screen gives no hook for (the generic checks).
    QStringList MissingActions() const;
    // Shows the buttons of a variant (every button without variants, and those naming it).
    void SetVariant(const QString& variant);

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    QWidget* Control(const QString& name) const;
    bool Busy() const { return busy_; }

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    // Runs an action as its button does (once at a time, fields checked first).
    void runAction(const QString& name, bool checksFirst);

private:
    DeclaredForm* form_ = nullptr;
    QMap<QString, std::function<void()>> actions_;
    QMap<QString, QPushButton*> buttons_;
    QString variant_;
    bool busy_ = false;
};

} // namespace qv::screens
