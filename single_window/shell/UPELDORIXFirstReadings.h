#pragma once
// UPELDORIX's parameters of the login layer (qv::security::ParamsFor) with the
// readings of its first panels, which the login's end plans ahead on the
// server (qv::security::PlanFirstReadings): the invoices' capture's first F5
// (a supplier's invoices of the year).

#include "security/SecurityProgram.h"

qv::security::ProgramParams UPELDORIXParams();
