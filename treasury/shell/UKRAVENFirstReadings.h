#pragma once
// UKRAVEN's parameters of the login layer (qv::security::ParamsFor) with the
// readings of its first panels, which the login's end plans ahead on the
// server (qv::security::PlanFirstReadings): the authorisation panel's opening.

#include "security/SecurityProgram.h"

qv::security::ProgramParams UKRAVENParams();
