#pragma once
// PPROVEEDORES_MOD: a single-window provider by number: its name (a person's
// given names and surnames, a company's legal name), RFC and group. An
// unknown number gives a blank name and RFC and group 0. Reads only.

#include <QString>

namespace PPROVEEDORES_MOD {

void Execute(int number, QString& name, QString& rfc, short& group);

} // namespace PPROVEEDORES_MOD
