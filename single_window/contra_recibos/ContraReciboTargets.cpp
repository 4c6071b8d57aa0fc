/*
 * Makes the two print prompts known to the screen registry and to the shell's target table. Each
 * target turns the caller's work area and string values into typed parameters, runs a prompt held
 * on the stack, and in the CFDI case hands the number back.
 */
#include "single_window/contra_recibos/ContraReciboTargets.h"

#include "single_window/contra_recibos/WVUIMPOCR.h"
#include "single_window/contra_recibos/WVUIMPOCRCFDI.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/screens/FormDecl.h"

#include <QStringList>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace single_window {

void RegisterContraReciboTargets()
{
    qv::screens::registry::Add(&WVUIMPOCR::Declaration, [] { return new WVUIMPOCR; });
    qv::screens::registry::Add(&WVUIMPOCRCFDI::Declaration, [] { return new WVUIMPOCRCFDI; });
    static const UPELDORIX::TargetRow targets[] = {
        {"WVUIMPOCR", [](UPELDORIX& self, const QString&, UPELDORIX::Call& c) {
            const QStringList& v = c.args.values;
            WVUIMPOCR prompt;
            short branch = c.args.branch, unit = c.args.unit;
            QString rfc = v.value(0);
            // QStringList::value gives an empty string for a missing position and toInt turns that
            // into 0, so a caller that passes only the RFC opens the prompt with year 0 and
            // identifier 0.
            short year = short(v.value(1).toInt()), id = short(v.value(2).toInt());
            QString user = c.args.user;
            short company = self.Company;
            prompt.QVObjDsp(branch, unit, rfc, year, id, user, company);
        }},
        {"WVUIMPOCRCFDI", [](UPELDORIX& self, const QString&, UPELDORIX::Call& c) {
            const QStringList& v = c.args.values;
            WVUIMPOCRCFDI prompt;
            short branch = c.args.branch, unit = c.args.unit;
            QString rfc = v.value(0);
            short year = short(v.value(1).toInt()), id = short(v.value(2).toInt());
            std::int32_t number = v.value(3).toInt();
            QString status = v.value(4);
            short company = self.Company;
            QString user = c.args.user;
            prompt.QVObjDsp(branch, unit, rfc, year, id, number, status, company, user);
            // Writes the number back to the caller after the prompt. The size test is needed
            // because operator[], unlike value(), requires the position to exist.
            if (c.args.values.size() > 3)
                c.args.values[3] = QString::number(number);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
