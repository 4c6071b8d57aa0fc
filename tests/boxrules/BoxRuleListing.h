#pragma once
// The boxes of the four programs that have a rule, found in the code itself,
// so that a rule added later is a member of the class test (BoxRules.h)
// before anyone thinks of it.
//
// What counts as a box with a rule:
// - a field of a registered declared form with a rule of its own
//   (FormFieldDecl::rule): "form: WCPAJUSTE.edtQVVImprne";
// - a registered transaction screen with a field check (its header's and
//   its grid levels' fields are checked through it): "screen: TCAPDISPONIBLE";
// - a box of the programs' own code left through qv::OnLeave or
//   qv::OnLeaveEdited: "leave: security/WUSUARIOS.cpp: <the call's code>";
// - a declared form's leave hook a screen gives (DeclaredForm::left), one a
//   source: "left: payables/contra_recibo_elaboration/WCPAJUSTE.cpp".
// The programs' own code is revenue, payables, single_window, treasury,
// common, security and apps, headers and sources; the engines of runtime/
// are no member (their rules are the declarations').

#include <QStringList>

namespace zeptest::boxrules {

// Every member, each once, sorted.
QStringList EveryBoxRule();

} // namespace zeptest::boxrules
