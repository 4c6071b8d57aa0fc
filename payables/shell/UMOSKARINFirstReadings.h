#pragma once
// UMOSKARIN's parameters of the login layer (qv::security::ParamsFor) with the
// readings of its first panels, which the login's end plans ahead on the
// server (qv::security::PlanFirstReadings): the payment selection's opening
// and the first reading it makes once shown, and the payment requests'
// opening.

#include "security/SecurityProgram.h"

qv::security::ProgramParams UMOSKARINParams();
