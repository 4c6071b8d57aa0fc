#pragma once
// UTERVAL's parameters of the login layer (qv::security::ParamsFor) with the
// readings of its first panels, which the login's end plans ahead on the
// server (qv::security::PlanFirstReadings): the collections control's and
// the follow-up's first F5 (the month's documents) and the ageing panel's.

#include "security/SecurityProgram.h"

qv::security::ProgramParams UTERVALParams();
